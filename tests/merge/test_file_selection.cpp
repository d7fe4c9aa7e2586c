// The selection screen on the headless presenter, over the input directory
// of a temporary installation: picks, the list's keys, and what it gives.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/utils.h"
#include "merge/file_list.h"
#include "merge/file_selection.h"
#include "platform/drives.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"

namespace zarn::merge {
namespace {

using Entries = std::vector<std::string>;

class FileSelection : public ::testing::Test {
protected:
    FileSelection() {
        system_.make_directory("ZARN/PROJ1/InpData");
        for (int i = 1; i <= 11; ++i) pair("S" + std::to_string(i));
        system_.write_file("ZARN/PROJ1/InpData/LONE.DAY", "");
        EXPECT_EQ(dos::drives().change_directory("C:\\ZARN"), 0);
        common::PROJINFO project;
        project.PROJNUM = 1;
        project.PROJDIR = "PROJ1";
        record_.view().set_CRNTPROJ(project);
        common::GLOBALS = record_.view();
    }
    ~FileSelection() override { common::GLOBALS = saved_; }

    void pair(const std::string& name) {
        system_.write_file("ZARN/PROJ1/InpData/" + name + ".DAY", "");
        system_.write_file("ZARN/PROJ1/InpData/" + name + ".END", "");
    }

    // Runs the screen with the keys; the entries it gave.
    Entries select(const std::string& keys) {
        screen_.emplace(system_, keys);
        FILELIST files;
        files.fill("untouched");
        count_ = -1;
        SELECTMERGEFILES(files, count_);
        Entries entries;
        for (int i = 0; i < count_; ++i) entries.push_back(files[static_cast<std::size_t>(i)]);
        if (count_ == 0) untouched_ = files[0] == "untouched";
        return entries;
    }

    int beeps() const { return zarn::testing::beeps_in(screen_->transcript()); }

    static std::string entry(const std::string& name) {
        return "C:\\ZARN\\PROJ1\\InpData\\" + name;
    }

    zarn::testing::TempSystem system_;
    common::OwnedGlobals record_;
    std::optional<common::GLOBALSREC> saved_ = common::GLOBALS;
    std::optional<zarn::testing::HeadlessScreen> screen_;
    int count_ = -1;
    bool untouched_ = false;
};

// The picker lists the ".DAY" files by name: LONE, S1, S10, S11, S2 ... S9.
constexpr const char* pick_s1 = "<Down><Enter>";
constexpr const char* pick_s2 = "<Down><Down><Down><Down><Enter>";

TEST_F(FileSelection, EscInTheFirstPickCancels) {
    EXPECT_EQ(select("<Esc>"), Entries{});
    EXPECT_EQ(count_, 0);
    EXPECT_TRUE(untouched_);
}

TEST_F(FileSelection, AFirstPickWithoutItsEndFileCancels) {
    EXPECT_EQ(select("<Enter><Enter>"), Entries{});
    EXPECT_TRUE(untouched_);
    EXPECT_NE(screen_->transcript().find("Matching END file not found."), std::string::npos);
}

TEST_F(FileSelection, PairsAreAddedOnceAndTakenWithF10) {
    const std::string keys = std::string(pick_s1) + "<Ins>" + pick_s2 +
                             // S1 again: the message, nothing added.
                             "<Ins>" + pick_s1 + "<Enter>" + "<F10>";
    EXPECT_EQ(select(keys), (Entries{entry("S1"), entry("S2")}));
    EXPECT_NE(screen_->transcript().find("You cannot add the same file twice."), std::string::npos);
}

TEST_F(FileSelection, EnterCannotChangeAnEntryToAPairTheListHolds) {
    // S1, S2; on S2, Enter picks S1: refused. On S1, Enter picks S1 again:
    // its own pair, accepted. Then Enter on S2 picks S3.
    const std::string keys = std::string(pick_s1) + "<Ins>" + pick_s2 + "<Enter>" + pick_s1 +
                             "<Enter>" + "<Up><Enter>" + pick_s1 + "<Down><Enter>" +
                             "<Down><Down><Down><Down><Down><Enter>" + "<Tab>";
    EXPECT_EQ(select(keys), (Entries{entry("S1"), entry("S3")}));
    EXPECT_NE(screen_->transcript().find("You cannot add the same file twice."), std::string::npos);
}

TEST_F(FileSelection, DeletingEveryItemTakesAnEmptyList) {
    const std::string keys = std::string(pick_s1) + "<Del><Del><F10>";
    EXPECT_EQ(select(keys), Entries{});
    EXPECT_FALSE(untouched_);
    EXPECT_EQ(beeps(), 1);  // the second Del
    EXPECT_NE(screen_->transcript().find("No item, use Ins to add"), std::string::npos);
}

TEST_F(FileSelection, TenPairsFillTheList) {
    // S1, S10, S11, S2 ... S8: the picker's rows 2 to 11.
    std::string keys;
    for (int row = 2; row <= 11; ++row) {
        if (row > 2) keys += "<Ins>";
        for (int down = 1; down < row; ++down) keys += "<Down>";
        keys += "<Enter>";
    }
    keys += "<Ins><F2><Mouse2>";
    const Entries entries = select(keys);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), entry("S1"));
    EXPECT_EQ(entries.back(), entry("S8"));
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(screen_->row_text(19).substr(14, 32), "Number of files selected      10");
}

}  // namespace
}  // namespace zarn::merge
