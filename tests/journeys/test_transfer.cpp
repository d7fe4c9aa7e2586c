// Tollamy's transfer screen through whole shell runs: File Maintenance, item
// 1 starts the real tollamy, which copies, renames and deletes survey files
// between the project's input directory and the diskettes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/journeys/shell_journey.h"
#include "tests/support/small_disk.h"

namespace zarn::testing {
namespace {

constexpr const char* input = "ZARN/PROJ1/InpData/";

const std::string day_bytes = "weekday surveys of A1";
const std::string end_bytes = "weekend surveys of A1";

// Files by name, with their bytes.
using Files = std::map<std::string, std::string>;

class TransferJourney : public ShellJourney {
protected:
    TransferJourney() {
        program_.link_program(TOLLAMY_PATH, "tollamy");
        system_.write_file(std::string(input) + "A1.DAY", day_bytes);
        system_.write_file(std::string(input) + "A1.END", end_bytes);
    }

    // File Maintenance, Transfer, drive A, the screen's keys; then back to
    // the main menu and Exit. The screen ends with its own Esc or F10.
    void transfer(const std::string& keys) {
        ASSERT_EQ(run_zarn("61a<Enter>" + keys + "<Esc>7"), 0) << transcript();
    }

    bool shown(const std::string& text) const {
        return transcript().find(text) != std::string::npos;
    }
};

TEST_F(TransferJourney, ASurveyFileGoesToTheDisketteWithItsWeekendFile) {
    transfer("<Enter><Esc>");
    EXPECT_TRUE(shown("Transfer Data Files to or from Diskette"));
    EXPECT_EQ(system_.read_file("A/A1.DAY"), day_bytes);
    EXPECT_EQ(system_.read_file("A/A1.END"), end_bytes);
}

TEST_F(TransferJourney, BackFromTheDisketteAfterTheQuestion) {
    system_.write_file("A/A1.DAY", "the diskette's weekday");
    system_.write_file("A/A1.END", "the diskette's weekend");
    transfer("<Right><Enter>n<Enter><Esc>");
    EXPECT_TRUE(shown("The file exists, copy it over? "));
    EXPECT_EQ(system_.read_file(std::string(input) + "A1.DAY"), day_bytes);
    transfer("<Right><Enter>y<Enter><Esc>");
    EXPECT_EQ(system_.read_file(std::string(input) + "A1.DAY"), "the diskette's weekday");
    EXPECT_EQ(system_.read_file(std::string(input) + "A1.END"), "the diskette's weekend");
}

// A real diskette of 16 KiB that holds an older A1.DAY and maybe an older
// A1.END. A pair fits beside the older copies, or only in their place, when
// the older copies make room for it; or neither way, and then the copy
// fails, says so, and the older copies stay whole: never a new weekday file
// beside an older weekend file, as when the new weekday file fits beside
// its older copy but the weekend file then finds no room.
TEST_F(TransferJourney, AFullDisketteKeepsTheOlderCopiesOrMakesRoomWithThem) {
    constexpr std::size_t kb = 1024;
    const struct {
        const char* name;
        std::size_t older_day;
        std::size_t older_end;  // 0: none on the diskette
        std::size_t newer_day;
        std::size_t newer_end;
        bool copied;
    } cases[] = {
        // In this order: the transcript keeps the earlier runs' screens.
        {"fits only in place", 6 * kb, 0, 9 * kb, end_bytes.size(), true},
        {"a pair fits only in place", 2 * kb, 2 * kb, 5 * kb, 5 * kb, true},
        {"fits neither way", 6 * kb, 0, 30 * kb, end_bytes.size(), false},
        {"the weekend file fits neither way", 2 * kb, 2 * kb, 5 * kb, 9 * kb, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SmallDisk diskette(system_.host("A"), 16 * kb);
        if (!diskette.mounted()) GTEST_SKIP() << diskette.why_not();
        const Files older{{"A1.DAY", std::string(c.older_day, 'd')},
                          {"A1.END", std::string(c.older_end, 'e')}};
        const Files newer{{"A1.DAY", std::string(c.newer_day, 'D')},
                          {"A1.END", std::string(c.newer_end, 'E')}};
        for (const auto& [name, bytes] : newer)
            system_.write_file(std::string(input) + name, bytes);
        for (const auto& [name, bytes] : older) {
            if (!bytes.empty()) system_.write_file("A/" + name, bytes);
        }
        transfer(c.copied ? "<Enter>y<Enter><Esc>" : "<Enter>y<Enter><Enter><Esc>");
        EXPECT_TRUE(shown("The file exists, copy it over? "));
        EXPECT_EQ(shown("There was an error copying file.  Error"), !c.copied);
        Files left;
        for (const std::string& name : system_.names("A")) {
            left[name] = system_.read_file("A/" + name);
        }
        Files expected = c.copied ? newer : older;
        if (expected.at("A1.END").empty()) expected.erase("A1.END");
        EXPECT_TRUE(left == expected);
    }
}

TEST_F(TransferJourney, AMissingWeekendFileIsReported) {
    std::filesystem::remove(system_.host(std::string(input) + "A1.END"));
    transfer("<Enter><Enter><Esc>");
    EXPECT_TRUE(shown("There was an error copying file.  Error"));
    EXPECT_TRUE(system_.names("A").empty());
}

TEST_F(TransferJourney, APairIsRenamedAndDeletedTogether) {
    transfer("<F4>B2<Enter><Esc>");
    EXPECT_TRUE(shown("Rename to"));
    EXPECT_EQ(system_.read_file(std::string(input) + "B2.DAY"), day_bytes);
    EXPECT_EQ(system_.read_file(std::string(input) + "B2.END"), end_bytes);
    EXPECT_FALSE(system_.exists(std::string(input) + "A1.DAY"));
    EXPECT_FALSE(system_.exists(std::string(input) + "A1.END"));

    transfer("<Del>y<Enter><Esc>");
    EXPECT_TRUE(shown("Are you sure you want to delete this file? "));
    EXPECT_FALSE(system_.exists(std::string(input) + "B2.DAY"));
    EXPECT_FALSE(system_.exists(std::string(input) + "B2.END"));
}

// F3 to B: copies go there; to D:, which stands for no drive of the
// installation, the pane is empty and a copy fails.
TEST_F(TransferJourney, AnotherDriveForTheRightPane) {
    transfer("<F3>b<Enter><Enter><Esc>");
    EXPECT_TRUE(shown("New Drive:"));
    EXPECT_EQ(system_.read_file("B/A1.DAY"), day_bytes);
    EXPECT_EQ(system_.read_file("B/A1.END"), end_bytes);
    EXPECT_FALSE(system_.exists("A/A1.DAY"));

    transfer("<F3>d<Enter><Enter><Enter><Esc>");
    EXPECT_TRUE(shown("D:\\"));
    EXPECT_TRUE(shown("There was an error copying file.  Error"));
}

TEST_F(TransferJourney, EnterInAnEmptyPaneFindsNoFile) {
    transfer("<Right><Enter><Enter><Esc>");
    EXPECT_TRUE(shown("No data file"));
    EXPECT_TRUE(shown("There was an error copying file.  Error"));
}

TEST_F(TransferJourney, LeftEscAndF10EndAsTheyShould) {
    for (const char* keys :
         {"<Esc>", "<F10>", "<Right><Left><Esc>", "<Right><Esc>", "<Right><F10>"}) {
        SCOPED_TRACE(keys);
        transfer(keys);
    }
    // Esc at the drive prompt: no screen at all.
    ASSERT_EQ(run_zarn("61<Esc><Esc>7"), 0) << transcript();
}

}  // namespace
}  // namespace zarn::testing
