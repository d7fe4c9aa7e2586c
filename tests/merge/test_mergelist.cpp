// The selection screen's list of survey file pairs: adding, deleting and
// finding items, the letter search, and the rows it draws.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/globals.h"
#include "merge/mergelist.h"
#include "tests/support/fake_presenter.h"

namespace zarn::merge {
namespace {

using Items = std::vector<std::string>;

// Fills the slots directly instead of through ADDITEM, so COUNTITEMS has to be called to bring the
// counts into line. Y, the current row counted from 1, is set last.
MERGELIST list_of(const Items& items, std::uint16_t Y) {
    MERGELIST list(10);
    for (std::size_t i = 0; i < items.size(); ++i) list.ITEMS[i] = items[i];
    list.COUNTITEMS();
    list.Y = Y;
    return list;
}

// Unused slots hold empty strings and are passed over; the items come out in slot order.
Items items_of(const MERGELIST& list) {
    Items items;
    for (const std::string& item : list.ITEMS) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

struct ChangeCase {
    const char* name;
    Items items;
    std::uint16_t Y;
    const char* added;  // ADDITEM with this path; DELETEITEM when null
    Items expected;
    std::uint16_t expected_Y;
    std::uint16_t expected_NDISP;
    int beeps;
};

TEST(MergeList, AddingAndDeletingKeepTheWindowOverTheItems) {
    const Items five = {"C:\\1", "C:\\2", "C:\\3", "C:\\4", "C:\\5"};
    // After a delete the cursor goes up one row but not above the first: Y = 3 of five items
    // becomes 2 with four shown, while Y = 1 stays 1. An empty list also keeps Y at 1, so there is
    // no row 0.
    const ChangeCase cases[] = {
        {"add to an empty list", {}, 1, "C:\\A", {"C:\\A"}, 1, 1, 0},
        {"add makes the new item current",
         {"C:\\1", "C:\\2", "C:\\3"},
         1,
         "C:\\4",
         {"C:\\1", "C:\\2", "C:\\3", "C:\\4"},
         4,
         4,
         0},
        {"delete the only item", {"C:\\1"}, 1, nullptr, {}, 1, 0, 0},
        {"delete the middle one; the cursor moves up",
         five,
         3,
         nullptr,
         {"C:\\1", "C:\\2", "C:\\4", "C:\\5"},
         2,
         4,
         0},
        {"delete the first one",
         {"C:\\1", "C:\\2", "C:\\3"},
         1,
         nullptr,
         {"C:\\2", "C:\\3"},
         1,
         2,
         0},
        {"delete the last one",
         {"C:\\1", "C:\\2", "C:\\3"},
         3,
         nullptr,
         {"C:\\1", "C:\\2"},
         2,
         2,
         0},
        {"delete from an empty list beeps", {}, 1, nullptr, {}, 1, 0, 1},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so the count of beeps starts at zero.
        testing::FakeScreen screen;
        MERGELIST list = list_of(c.items, c.Y);
        if (c.added != nullptr) {
            list.ADDITEM(c.added);
        } else {
            list.DELETEITEM();
        }
        EXPECT_EQ(items_of(list), c.expected);
        EXPECT_EQ(list.NITEMS, c.expected.size());
        EXPECT_EQ(list.Y, c.expected_Y);
        EXPECT_EQ(list.NDISP, c.expected_NDISP);
        // No case has more than five items, so the window never needs to scroll.
        EXPECT_EQ(list.TOPOFFSET, 0);
        EXPECT_EQ(screen.record().beeps, c.beeps);
    }
}

TEST(MergeList, DeletingTheOnlyItemLeavesTheHint) {
    testing::FakeScreen screen;
    MERGELIST list = list_of({"C:\\ZARN\\PROJ1\\InpData\\S1"}, 1);
    list.UPDATE();
    list.HILT();
    // The field starts at column 15 and is 40 wide. The 24 characters of the path are filled up
    // with 16 blanks, so that a longer text drawn earlier would be covered.
    EXPECT_EQ(screen.row_text(8).substr(14, 40), "C:\\ZARN\\PROJ1\\InpData\\S1                ");
    // DELETEITEM has to redraw by itself: the test calls neither UPDATE nor HILT again before it
    // looks at the rows.
    list.DELETEITEM();
    EXPECT_EQ(screen.row_text(8).substr(14, 40), "No item, use Ins to add                 ");
    EXPECT_EQ(screen.attribute_at(15, 8), 0x70);  // black on light grey
    EXPECT_EQ(screen.row_text(9).substr(14, 40), std::string(40, ' '));
}

struct SearchCase {
    const char* name;
    Items items;
    std::uint16_t Y;
    char letter;
    std::uint16_t found;
};

TEST(MergeList, TheLetterSearchLooksForwardAndGoesRoundOnce) {
    const Items two_on_c = {"C:\\ZARN\\PROJ1\\InpData\\S1", "C:\\ZARN\\PROJ1\\InpData\\S2"};
    Items ten;
    // Index 4 is position 5, the only item on drive A.
    for (int i = 0; i < 10; ++i) ten.push_back(i == 4 ? "a:\\S" : "C:\\S" + std::to_string(i));
    // Positions count from 1, and 0 means not found. The search begins just after the current item
    // and comes to that item last: from 2 of two items it goes round to 1, and a lone item finds
    // itself. Only the drive letter counts, so 'S' finds nothing although S stands in both paths.
    const SearchCase cases[] = {
        {"from the first to the second", two_on_c, 1, 'C', 2},
        {"from the second round to the first", two_on_c, 2, 'C', 1},
        {"a letter that is no drive letter", two_on_c, 1, 'S', 0},
        {"a lower-case drive letter found by its capital", ten, 1, 'A', 5},
        {"from the tenth position the search starts at the first", ten, 10, 'C', 1},
        {"from the ninth it takes the tenth", ten, 9, 'C', 10},
        {"the current item itself, found on the way round", {"C:\\1"}, 1, 'C', 1},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        MERGELIST list = list_of(c.items, c.Y);
        EXPECT_EQ(list.BINSEARCH(c.letter), c.found);
    }
}

TEST(MergeList, FindingAnItemComparesThePathExactly) {
    const MERGELIST list = list_of({"C:\\A", "C:\\B", "C:\\B"}, 1);
    // Of two equal paths the first is given, 2 and not 3.
    EXPECT_EQ(list.FINDITEM("C:\\B"), 2);
    EXPECT_EQ(list.FINDITEM("c:\\b"), 0);
    // An empty path is not found, even though the unused slots are empty strings too.
    EXPECT_EQ(list.FINDITEM(""), 0);
    EXPECT_EQ(list.GETITEM(), "C:\\A");
}

}  // namespace
}  // namespace zarn::merge
