// Tollamy's transfer screen through whole shell runs: File Maintenance, item
// 1 starts the real tollamy, which copies, renames and deletes survey files
// between the project's input directory and the diskettes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/journeys/shell_journey.h"
#include "tests/support/small_disk.h"

namespace zarn::testing {
namespace {

constexpr const char* input = "ZARN/PROJ1/InpData/";

const std::string day_bytes = "weekday surveys of A1";
const std::string end_bytes = "weekend surveys of A1";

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

// A real diskette of 16 KiB that holds an older A1.DAY of 6 KB. A new one of
// 30 KB fits neither beside it nor in its place: the copy fails, said so,
// and the older copy stays whole. One of 9 KB fits only in its place: the
// older one makes room, and the pair is copied.
TEST_F(TransferJourney, AFullDisketteKeepsTheOlderCopyOrMakesRoomWithIt) {
    const std::string older(6 * 1024, 'o');
    const struct {
        const char* name;
        std::size_t size;
        bool copied;
    } cases[] = {
        // In this order: the transcript keeps the earlier runs' screens.
        {"fits only in place", 9 * 1024, true},
        {"fits neither way", 30 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SmallDisk diskette(system_.host("A"), 16 * 1024);
        if (!diskette.mounted()) GTEST_SKIP() << diskette.why_not();
        const std::string newer(c.size, 'n');
        system_.write_file(std::string(input) + "A1.DAY", newer);
        system_.write_file("A/A1.DAY", older);
        transfer(c.copied ? "<Enter>y<Enter><Esc>" : "<Enter>y<Enter><Enter><Esc>");
        EXPECT_TRUE(shown("The file exists, copy it over? "));
        EXPECT_EQ(shown("There was an error copying file.  Error"), !c.copied);
        if (c.copied) {
            EXPECT_EQ(system_.names("A"), (std::vector<std::string>{"A1.DAY", "A1.END"}));
            EXPECT_EQ(system_.read_file("A/A1.DAY"), newer);
            EXPECT_EQ(system_.read_file("A/A1.END"), end_bytes);
        } else {
            EXPECT_EQ(system_.names("A"), std::vector<std::string>{"A1.DAY"});
            EXPECT_EQ(system_.read_file("A/A1.DAY"), older);
        }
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
