// Tollamy as a whole program, started the way the shell starts it: the
// choice word and the location of a shared record made here, on the
// headless presenter. What it did shows in the beeps and screens of the
// transcript, in its exit code, in the files it left, and in the log of the
// stand-in formatter.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/shared_record.h"
#include "common/utils.h"
#include "tests/shell/standin_runs.h"
#include "tests/support/program_run.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/shared_record_run.h"

namespace zarn::testing {
namespace {

class TollamyProgram : public SharedRecordProgram {
protected:
    TollamyProgram()
        : SharedRecordProgram(TOLLAMY_PATH, "tollamy", std::nullopt, project_one("PROJ1")) {
        system_.make_directory("ZARN/PROJ1");
        system_.make_directory("ZARN/PROJ1/InpData");
        system_.make_directory("ZARN/PROJ1/SeasData");
        common::GLOBALSREC record = record_.record();
        record.set_ATTR(common::BACKGROUND, {7, 1});
        record.set_ATTR(common::ALERT, {15, 4});
    }

    // The stand-in formatter in a folder that MOUNTS makes C:\DOS.
    void install_formatter() {
        system_.make_directory("dos");
        install_standins(system_.host("dos"), {"FORMAT.COM"});
        mounts_.emplace("ZARN_MOUNTS", "C:\\DOS=" + system_.host("dos"));
    }

    std::vector<StandinRun> formatter_runs() const {
        return read_standin_runs(system_.host("standin.log"));
    }

    ScopedVariable standin_log_{"ZARN_STANDIN_LOG", system_.host("standin.log")};
    std::optional<ScopedVariable> mounts_;
};

TEST_F(TollamyProgram, NoOperationIsToldByBeepsAlone) {
    // Numbers of a run that has ended, and a record whose check words the
    // shell never set.
    const Words gone = ended_run_location();
    auto unchecked = common::SharedRecord::create();
    ASSERT_TRUE(unchecked);
    const Words unset = location_words(unchecked->location_text());
    const Words good = with_location("2");

    const struct {
        Words words;
        int beeps;
    } cases[] = {
        // A location word missing: the dispatch's beep alone.
        {{}, 1},
        {{"2"}, 1},
        {{"2", good[1]}, 1},
        {{"2", "", ""}, 1},
        // Both words there but the test fails: its beep, then the dispatch's.
        {{"2", "x", "y"}, 2},
        {{"2", gone[0], gone[1]}, 2},
        {{"2", unset[0], unset[1]}, 2},
        {{"5", good[1], "1"}, 2},
        // A good location but no choice.
        {with_location(""), 1},
        {with_location("0"), 1},
        {with_location("x"), 1},
        {with_location("12"), 1},
        {with_location("6"), 1},
        {with_location("7"), 1},
        {with_location("9"), 1},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& word : c.words) shown += "'" + word + "' ";
        SCOPED_TRACE("tollamy " + shown);
        EXPECT_EQ(run(c.words), 0);
        EXPECT_EQ(program_.beeps(), c.beeps);
        EXPECT_EQ(screens(), 0) << "Tollamy waited for a key:\n" << program_.transcript();
    }
}

TEST_F(TollamyProgram, ChoicesTwoThreeAndFiveRunTheirOperations) {
    const struct {
        const char* choice;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"2", "a<Enter><Esc>", "Year to backup"},
        {"3", "a<Enter><Esc>", "What year to restore"},
        {"5", "<Esc>", "Disk in drive:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("choice ") + c.choice);
        EXPECT_EQ(run(with_location(c.choice), c.keys), 0) << program_.transcript();
        EXPECT_NE(program_.transcript().find(c.shown), std::string::npos) << program_.transcript();
        EXPECT_EQ(program_.beeps(), 0);
    }
}

// Choice 4, which the shell does not use: after the note and a yes, a
// diskette drive goes to "C:\DOS\FORMAT.COM" as "A:" or "B:".
TEST_F(TollamyProgram, ChoiceFourStartsTheFormatterForADisketteDrive) {
    install_formatter();
    const struct {
        const char* keys;
        const char* word;
    } cases[] = {
        {"a<Enter>y<Enter>", "A:"},
        {"B<Enter>y<Enter>", "B:"},
        // Not a drive letter: asked again, and typed over.
        {"x<Enter>a<Enter>y<Enter>", "A:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::filesystem::remove(system_.host("standin.log"));
        EXPECT_EQ(run(with_location("4"), c.keys), 0) << program_.transcript();
        const std::string shown = program_.transcript();
        EXPECT_NE(shown.find("Note: you must use High-density disk for this"), std::string::npos);
        EXPECT_NE(
            shown.find(std::string("Are you sure you want to format disk in drive: ") + c.word[0]),
            std::string::npos)
            << shown;
        const std::vector<StandinRun> runs = formatter_runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].arguments, Words{c.word});
        EXPECT_EQ(runs[0].cwd, system_.system_dir());
    }
}

TEST_F(TollamyProgram, ChoiceFourStartsNothingElse) {
    install_formatter();
    const struct {
        const char* name;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"hard disk", "c<Enter>y<Enter><Enter>", "Alert: Hard disk format not allowed."},
        {"answered no", "a<Enter>n<Enter>", "Are you sure you want to format disk in drive: A"},
        {"Esc at the drive prompt", "<Esc>", "Drive: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(with_location("4"), c.keys), 0) << program_.transcript();
        EXPECT_NE(program_.transcript().find(c.shown), std::string::npos) << program_.transcript();
        EXPECT_TRUE(formatter_runs().empty());
    }
}

// Without a mount for C:\DOS there is no formatter: the start's code 3.
TEST_F(TollamyProgram, WithoutTheFormatterThePathIsNotFound) {
    EXPECT_EQ(run(with_location("4"), "a<Enter>y<Enter><Enter>"), 0);
    EXPECT_NE(program_.transcript().find("Path not found"), std::string::npos)
        << program_.transcript();
}

}  // namespace
}  // namespace zarn::testing
