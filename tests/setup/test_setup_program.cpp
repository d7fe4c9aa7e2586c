// Setup as a whole program, started the way the shell starts it: the choice
// word and the location of a shared record made here, on the headless
// presenter. What it did shows in the beeps and screens of the transcript,
// in its exit code and in the files it left.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/shared_record.h"
#include "common/utils.h"
#include "tests/setup/table_layout.h"
#include "tests/support/shared_record_run.h"

namespace zarn::setup {
namespace {

using zarn::testing::ended_run_location;
using zarn::testing::location_words;
using zarn::testing::Words;

class SetupProgram : public zarn::testing::SharedRecordProgram {
protected:
    SetupProgram()
        : SharedRecordProgram(SETUP_PATH, "setup", std::nullopt,
                              zarn::testing::project_one("PROJ1", "Lake Orrin")) {
        common::GLOBALSREC record = record_.record();
        record.set_ATTR(common::BACKGROUND, {7, 1});
        record.set_ATTR(common::ALERT, {15, 4});
    }

    std::string transcript() const { return program_.transcript(); }
    int beeps() const { return program_.beeps(); }
};

TEST_F(SetupProgram, NoOperationIsToldByBeepsAlone) {
    // Numbers of a run that has ended, and a record whose check words the
    // shell never set.
    const Words gone = ended_run_location();
    auto unchecked = common::SharedRecord::create();
    ASSERT_TRUE(unchecked);
    const Words unset = location_words(unchecked->location_text());
    const Words good = with_location("2");

    struct Case {
        Words words;
        int beeps;
    };
    const std::vector<Case> cases = {
        // A location word missing: the dispatch's beep alone.
        {{}, 1},
        {{"2"}, 1},
        {{"2", good[1]}, 1},
        {{"2", "", ""}, 1},
        {{"2", good[1], ""}, 1},
        // Both words there but the test fails: its beep, then the dispatch's.
        {{"2", "x", "y"}, 2},
        {{"2", good[1], "-1"}, 2},
        {{"2", "65536", good[2]}, 2},
        {{"2", gone[0], gone[1]}, 2},
        {{"2", unset[0], unset[1]}, 2},
        {{"2", good[1], "1"}, 2},
        {{"9", unset[0], unset[1]}, 2},
        {{"", unset[0], unset[1]}, 2},
        // A good location but no choice.
        {with_location("7"), 1},
        {with_location("12"), 1},
        {with_location("0"), 1},
        {with_location("6"), 1},
        {with_location("/"), 1},
        {with_location("a"), 1},
        {with_location(""), 1},
        {with_location("1 "), 1},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words) shown += "'" + word + "' ";
        SCOPED_TRACE("setup " + shown);
        EXPECT_EQ(run(c.words), 0);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_EQ(screens(), 0) << "Setup waited for a key:\n" << transcript();
    }
}

TEST_F(SetupProgram, ChoiceOneRunsTheProjectSetUp) {
    // PROJ1 is current, so Esc leaves the browse at once.
    EXPECT_EQ(run(with_location("1"), "<Esc>"), 0);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(screens(), 1);
    // The project table it found missing, and the current project written
    // on the way out.
    const testing::TableLayout layout =
        testing::read_layout(system_.read_file("ZARN/ProjInfo.dbf"));
    EXPECT_EQ(layout.header_length, 641);
    EXPECT_EQ(layout.record_count, 0);
    EXPECT_TRUE(system_.exists("ZARN/CrntProj.dbf"));
}

TEST_F(SetupProgram, ChoicesTwoToFiveRunTheirOperations) {
    struct Case {
        const char* choice;
        const char* keys;
        const char* shown;  // a text only that operation shows
    };
    const Case cases[] = {
        {"2", "<Enter>", "*** beep"},  // no ProjInfo.dbf: its code 2 and a beep
        {"3", "<Esc>", "Press F2 to select printer"},
        {"4", "<Esc><Esc>", "Background"},
        {"5", "<Enter>", "WARNING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("choice ") + c.choice);
        EXPECT_EQ(run(with_location(c.choice), c.keys), 0) << transcript();
        EXPECT_NE(transcript().find(c.shown), std::string::npos) << transcript();
    }
}

}  // namespace
}  // namespace zarn::setup
