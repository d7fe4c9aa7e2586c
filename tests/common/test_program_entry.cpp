// The final screen clear of the programs the shell starts for one operation,
// with and without the shell's record.

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/program_entry.h"
#include "common/utils.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/screen.h"

namespace zarn::common {
namespace {

class ClearInBackground : public ::testing::Test {
protected:
    // GLOBALS may still refer to this fixture's record. The destructor's body runs before the
    // members are destroyed, so the reference is dropped while the record still exists.
    ~ClearInBackground() override { common::GLOBALS.reset(); }

    // Every cell blank in the one attribute.
    void expect_cleared(int attribute) const {
        // Rows and columns count from 1. A wrong attribute ends the helper at once, sparing up to
        // 2000 repeated failures.
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(screen_.row_text(row), std::string(80, ' ')) << "row " << row;
            for (int column = 1; column <= 80; ++column) {
                ASSERT_EQ(screen_.attribute_at(column, row), attribute)
                    << "column " << column << ", row " << row;
            }
        }
    }

    // 15 on 4 differs from the colours the tests expect, so a cell left uncleared fails on text
    // and attribute alike.
    void fill_screen() const {
        for (int row = 1; row <= 25; ++row) {
            toolkit::WRITEAT(1, row, 15, 4, std::string(80, 'x'));
        }
    }

    // Declared before the screen, which is built from it.
    testing::TempSystem system_;
    testing::HeadlessScreen screen_{system_, ""};
    common::OwnedGlobals record_;
};

TEST_F(ClearInBackground, ClearsTheWholeScreenInTheRecordsBackgroundColours) {
    record_.view().set_ATTR(common::BACKGROUND, {14, 1});
    // A different pair, so that a clear using the wrong entry is noticed.
    record_.view().set_ATTR(common::STATIC, {2, 3});
    common::GLOBALS = record_.view();
    fill_screen();
    clear_in_background();
    expect_cleared(toolkit::attribute_of(14, 1));

    // GLOBALS is not bound again: the colours must be read at each call.
    record_.view().set_ATTR(common::BACKGROUND, {0, 7});
    fill_screen();
    clear_in_background();
    expect_cleared(toolkit::attribute_of(0, 7));
}

TEST_F(ClearInBackground, WithoutABoundRecordClearsInLightGreyOnBlack) {
    common::GLOBALS.reset();
    fill_screen();
    clear_in_background();
    expect_cleared(toolkit::attribute_of(7, 0));
}

}  // namespace
}  // namespace zarn::common
