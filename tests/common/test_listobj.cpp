// The pick lists: the moves of LIST over a window of rows, and the season
// pop-up MENULIST.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "common/listobj.h"
#include "common/utils.h"
#include "platform/presenter.h"
#include "platform/video.h"
#include "tests/support/fake_presenter.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::common {
namespace {

namespace key = platform::key;
using testing::FakeScreen;

// A list that draws nothing but notes each drawing as "H<row>" (highlighted)
// or "U<row>", and whose search finds the item the test chose.
class NotedList : public LIST {
public:
    explicit NotedList(std::uint16_t rows) : LIST(rows) {}

    void HILT() override { note('H'); }
    void UNHILT() override { note('U'); }
    std::uint16_t BINSEARCH(char) override { return found; }

    std::uint16_t found = 0;
    std::string drawn;

private:
    void note(char kind) {
        if (!drawn.empty()) drawn += ' ';
        drawn += kind + std::to_string(Y);
    }
};

enum class Move { scrollup, scrolldown, goup, godown, pageup, pagedown, first, last, search };

struct Position {
    std::uint16_t TOPOFFSET = 0;
    std::uint16_t Y = 1;
};

// The list's size: rows in use, window rows, items.
struct Shape {
    std::uint16_t NDISP = 0;
    std::uint16_t MAXDISP = 0;
    std::uint16_t NITEMS = 0;
};

struct MoveCase {
    const char* name;
    Move move;
    Shape shape;
    Position start;
    std::uint16_t found;  // what BINSEARCH gives, for the search
    Position end;
    int beeps;
    std::string drawn;
};

void apply(LIST& list, Move move) {
    switch (move) {
        case Move::scrollup:
            list.SCROLLUP();
            break;
        case Move::scrolldown:
            list.SCROLLDOWN();
            break;
        case Move::goup:
            list.GOUP();
            break;
        case Move::godown:
            list.GODOWN();
            break;
        case Move::pageup:
            list.PAGEUP();
            break;
        case Move::pagedown:
            list.PAGEDOWN();
            break;
        case Move::first:
            list.FIRST();
            break;
        case Move::last:
            list.LAST();
            break;
        case Move::search:
            list.SEARCHMOVE('A');
            break;
    }
}

void run_moves(const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScreen screen;
        NotedList list(c.shape.MAXDISP);
        list.TOPOFFSET = c.start.TOPOFFSET;
        list.Y = c.start.Y;
        list.NDISP = c.shape.NDISP;
        list.NITEMS = c.shape.NITEMS;
        list.found = c.found;
        apply(list, c.move);
        EXPECT_EQ(list.TOPOFFSET, c.end.TOPOFFSET);
        EXPECT_EQ(list.Y, c.end.Y);
        EXPECT_EQ(screen.record().beeps, c.beeps);
        EXPECT_EQ(list.drawn, c.drawn);
    }
}

// Twenty items in a window of five rows, and three items in it.
constexpr Shape twenty{5, 5, 20};
constexpr Shape three{3, 5, 3};
// UPDATE of a window of five rows.
const std::string window = "U1 U2 U3 U4 U5";

TEST(ListMoves, MoveTheCursorAndTheWindow) {
    // clang-format off
    run_moves({
        {"up within the window", Move::goup, twenty, {0, 3}, 0, {0, 2}, 0, "U3 H2"},
        {"up from the top row scrolls", Move::goup, twenty, {4, 1}, 0, {3, 1}, 0,
         "U1 " + window + " H1"},
        {"up on the first item beeps", Move::goup, twenty, {0, 1}, 0, {0, 1}, 1, "U1 H1"},
        {"down within the window", Move::godown, twenty, {0, 3}, 0, {0, 4}, 0, "U3 H4"},
        {"down from the bottom row scrolls", Move::godown, twenty, {0, 5}, 0, {1, 5}, 0,
         "U5 " + window + " H5"},
        {"down on the last item beeps", Move::godown, twenty, {15, 5}, 0, {15, 5}, 1, "U5 H5"},
        {"down on the last of three beeps", Move::godown, three, {0, 3}, 0, {0, 3}, 1, "U3 H3"},
        {"scroll up at the end", Move::scrollup, twenty, {15, 5}, 0, {15, 5}, 0, ""},
        {"scroll down at the top", Move::scrolldown, twenty, {0, 2}, 0, {0, 2}, 0, ""},
        {"page up from MAXDISP", Move::pageup, twenty, {5, 3}, 0, {0, 3}, 0, window + " H3"},
        {"page up from MAXDISP + 1", Move::pageup, twenty, {6, 3}, 0, {2, 3}, 0, window + " H3"},
        {"page up from further down", Move::pageup, twenty, {12, 2}, 0, {8, 2}, 0, window + " H2"},
        {"page down", Move::pagedown, twenty, {0, 2}, 0, {4, 2}, 0, window + " H2"},
        {"page down stops at the last page", Move::pagedown, twenty, {14, 2}, 0, {15, 2}, 0,
         window + " H2"},
        {"page down on a list that fits redraws only", Move::pagedown, three, {0, 2}, 0, {0, 2}, 0,
         window + " H2"},
        {"first", Move::first, twenty, {7, 4}, 0, {0, 1}, 0, "U4 " + window + " H1"},
        {"first within the top window", Move::first, twenty, {0, 4}, 0, {0, 1}, 0, "U4 H1"},
        {"last", Move::last, twenty, {0, 2}, 0, {15, 5}, 0, "U2 " + window + " H5"},
        {"last within the last window", Move::last, twenty, {15, 2}, 0, {15, 5}, 0, "U2 H5"},
        {"last on an empty list", Move::last, {0, 5, 0}, {0, 1}, 0, {0, 1}, 0, ""},
        {"search finds nothing", Move::search, twenty, {7, 2}, 0, {7, 2}, 1, ""},
        {"search above the window", Move::search, twenty, {7, 2}, 3, {2, 1}, 0, window + " H1"},
        {"search just above the window", Move::search, twenty, {7, 2}, 7, {6, 1}, 0,
         window + " H1"},
        {"search in the window", Move::search, twenty, {7, 2}, 12, {7, 5}, 0, "U2 H5"},
        {"search below the window", Move::search, twenty, {7, 2}, 18, {13, 5}, 0, window + " H5"},
    });
    // clang-format on
}

// The positions are 16-bit unsigned, and sums and differences wrap.
TEST(ListMoves, PositionsWrapAtSixteenBits) {
    // clang-format off
    run_moves({
        // 0 + 0 - 1 wraps to 65535, beyond NITEMS - MAXDISP, so the window
        // goes to the last item.
        {"page down in a window of no rows", Move::pagedown, {0, 0, 3}, {0, 1}, 0, {3, 1}, 0,
         "H1"},
        // 65530 + 10 - 1 wraps to 3, not beyond NITEMS - MAXDISP.
        {"page down past 65535", Move::pagedown, {10, 10, 65535}, {65530, 1}, 0, {3, 1}, 0,
         "U1 U2 U3 U4 U5 U6 U7 U8 U9 U10 H1"},
        // Y + TOPOFFSET wraps to 0, below NITEMS.
        {"scroll up from 65535", Move::scrollup, {5, 5, 3}, {65535, 1}, 0, {0, 1}, 0, window},
        // NITEMS - NDISP wraps to 65534; TOPOFFSET + Y then wraps to item 3,
        // the last one.
        {"last with more rows in use than items", Move::last, {5, 5, 3}, {0, 1}, 0, {65534, 5}, 0,
         "U1 " + window + " H5"},
    });
    // clang-format on
}

TEST(ListMoves, UpdateDrawsEveryWindowRowAndKeepsTheCursorRow) {
    FakeScreen screen;
    NotedList list(4);
    list.NITEMS = 2;
    list.NDISP = 2;
    list.Y = 2;
    list.UPDATE();
    EXPECT_EQ(list.drawn, "U1 U2 U3 U4");
    EXPECT_EQ(list.Y, 2);
}

TEST(ListMoves, APlainListFindsNothing) {
    FakeScreen screen;
    struct Plain : LIST {
        Plain() : LIST(3) {}
        void HILT() override {}
        void UNHILT() override {}
    } plain;
    plain.NITEMS = 3;
    plain.NDISP = 3;
    EXPECT_EQ(plain.BINSEARCH('A'), 0);
    plain.SEARCHMOVE('A');
    EXPECT_EQ(screen.record().beeps, 1);
    EXPECT_EQ(plain.Y, 1);
}

// --- MENULIST ----------------------------------------------------------------

constexpr FBATTRREC static_colours{7, 1};
constexpr FBATTRREC highlight_colours{14, 4};
constexpr FBATTRREC frame_colours{11, 2};

int attribute(FBATTRREC pair) { return toolkit::attribute_of(pair.FG, pair.BG); }

// The pop-up over a shared record with colours of its own, on a screen of
// dots (so that what the window saves and restores shows).
class SeasonPopup : public ::testing::Test {
protected:
    void SetUp() override {
        GLOBALS = owned.view();
        GLOBALS->set_ATTR(STATIC, static_colours);
        GLOBALS->set_ATTR(HIGHLIGHT, highlight_colours);
        GLOBALS->set_ATTR(FRAME, frame_colours);
        for (int row = 1; row <= 25; ++row) toolkit::WRITEAT(1, row, 7, 0, std::string(80, '.'));
        // A copy of the video memory at every key wait.
        toolkit::ASSIGN_IDLE_HOOK([this] {
            const auto memory = bios::video().screen();
            shots.emplace_back(memory.begin(), memory.end());
        });
    }
    void TearDown() override {
        toolkit::ASSIGN_IDLE_HOOK({});
        GLOBALS.reset();
    }

    static std::size_t cell(int column, int row) {
        return static_cast<std::size_t>((row - 1) * 80 + column - 1) * 2;
    }
    // Row `row` of shot `shot`, columns `from` to `to`.
    std::string cells(std::size_t shot, int row, int from, int to) const {
        std::string text;
        for (int column = from; column <= to; ++column) {
            text += static_cast<char>(shots[shot][cell(column, row)]);
        }
        return text;
    }
    int attribute_in(std::size_t shot, int column, int row) const {
        return shots[shot][cell(column, row) + 1];
    }

    FakeScreen screen;
    OwnedGlobals owned;
    std::vector<std::vector<std::uint8_t>> shots;
};

TEST_F(SeasonPopup, DrawsTheChoiceOnItsRowInsideASingleFrame) {
    MENULIST list(3, 35, 12, 4);
    screen.type({key::down, key::escape});
    EXPECT_EQ(list.POPUPMENU(), 3);
    ASSERT_EQ(shots.size(), 2u);
    // The frame from column 34, row 9 to column 42, row 14.
    EXPECT_EQ(cells(0, 9, 33, 43), ".\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF.");
    EXPECT_EQ(cells(0, 10, 33, 43), ".\xB3Spring \xB3.");
    EXPECT_EQ(cells(0, 11, 33, 43), ".\xB3Summer \xB3.");
    EXPECT_EQ(cells(0, 12, 33, 43),
              ".\xB3"
              "Fall   \xB3.");
    EXPECT_EQ(cells(0, 13, 33, 43), ".\xB3Winter \xB3.");
    EXPECT_EQ(cells(0, 14, 33, 43), ".\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9.");
    EXPECT_EQ(attribute_in(0, 34, 9), attribute(frame_colours));
    EXPECT_EQ(attribute_in(0, 35, 10), attribute(static_colours));
    EXPECT_EQ(attribute_in(0, 41, 12), attribute(highlight_colours));
    // Down: Fall back in the static colours, Winter highlighted.
    EXPECT_EQ(attribute_in(1, 35, 12), attribute(static_colours));
    EXPECT_EQ(attribute_in(1, 35, 13), attribute(highlight_colours));
    // Removed: the dots are back.
    for (int row = 9; row <= 14; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, '.'));
    EXPECT_EQ(screen.record().beeps, 0);
}

TEST_F(SeasonPopup, KeysMoveChooseOrCancel) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::uint16_t choice;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"enter keeps the choice", {key::enter}, 3, 0},
        {"up twice, enter", {key::up, key::up, key::enter}, 1, 0},
        {"up past the first item beeps", {key::up, key::up, key::up, key::enter}, 1, 1},
        {"mouse down, first button", {key::mouse_down, key::mouse_first_button}, 4, 0},
        {"mouse up, enter", {key::mouse_up, key::enter}, 2, 0},
        {"second button after moving", {key::down, key::mouse_second_button}, 3, 0},
        {"home", {key::home, key::enter}, 1, 0},
        {"end", {key::end, key::enter}, 4, 0},
        {"pages change nothing in a window of all items",
         {key::page_down, key::page_up, key::enter},
         3,
         0},
        {"letters and function keys are ignored",
         {'S', 'w', key::f1, key::left, key::right, key::tab, key::backspace, key::enter},
         3,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int beeps_before = screen.record().beeps;
        MENULIST list(3, 35, 12, 4);
        for (const int k : c.keys) screen.type({k});
        EXPECT_EQ(list.POPUPMENU(), c.choice);
        EXPECT_EQ(screen.record().beeps - beeps_before, c.beeps);
        EXPECT_TRUE(screen.record().keys.empty());
    }
}

// Setup offers four seasons, so a month that holds the fifth (Holiday) starts
// the pop-up with its cursor beyond the last item: on the frame's bottom row.
TEST_F(SeasonPopup, AChoiceBeyondTheItemsSitsOnTheBottomEdge) {
    MENULIST list(5, 35, 15, 4);
    screen.type({key::down, key::up, key::enter});
    EXPECT_EQ(list.POPUPMENU(), 4);
    // The frame spans rows 10 to 15, the items rows 11 to 14.
    EXPECT_EQ(cells(0, 10, 34, 42), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(cells(0, 11, 35, 41), "Spring ");
    EXPECT_EQ(cells(0, 14, 35, 41), "Winter ");
    EXPECT_EQ(cells(0, 15, 34, 42), "\xC0Holiday\xD9");
    EXPECT_EQ(attribute_in(0, 35, 15), attribute(highlight_colours));
    // Down beeps and stays.
    EXPECT_EQ(screen.record().beeps, 1);
    EXPECT_EQ(attribute_in(1, 35, 15), attribute(highlight_colours));
    // Up: Winter highlighted, Holiday left on the edge in the static colours.
    EXPECT_EQ(attribute_in(2, 35, 14), attribute(highlight_colours));
    EXPECT_EQ(cells(2, 15, 34, 42), "\xC0Holiday\xD9");
    EXPECT_EQ(attribute_in(2, 35, 15), attribute(static_colours));

    const std::vector<std::pair<std::vector<int>, std::uint16_t>> cases = {
        {{key::enter}, 5},
        {{key::up, key::escape}, 5},
        // Once above it, the cursor cannot go back to the edge.
        {{key::up, key::down, key::enter}, 4},
        {{key::end, key::enter}, 4},
        {{key::home, key::enter}, 1},
    };
    for (const auto& [keys, choice] : cases) {
        SCOPED_TRACE(keys.front());
        MENULIST again(5, 35, 15, 4);
        for (const int k : keys) screen.type({k});
        EXPECT_EQ(again.POPUPMENU(), choice);
    }
}

TEST_F(SeasonPopup, TheItemIsTheCurrentSeason) {
    MENULIST list(2, 35, 12, 4);
    EXPECT_EQ(list.GETTHEITEM(), "Summer");
    list.GODOWN();
    EXPECT_EQ(list.GETTHEITEM(), "Fall");
    // A choice no season has draws and gives nothing rather than reading
    // past the list.
    MENULIST beyond(7, 35, 12, 5);
    EXPECT_EQ(beyond.GETTHEITEM(), "");
    beyond.HILT();
    EXPECT_EQ(screen.row_text(12).substr(34, 8), "       .");
}

TEST(SeasonPopupColours, WithoutTheSharedRecordTheDefaultColoursServe) {
    FakeScreen screen;
    ASSERT_FALSE(GLOBALS.has_value());
    MENULIST list(1, 35, 12, 4);
    list.HILT();
    list.GODOWN();
    EXPECT_EQ(screen.attribute_at(35, 12), toolkit::attribute_of(7, 1));
    EXPECT_EQ(screen.attribute_at(35, 13), toolkit::attribute_of(10, 7));
    EXPECT_EQ(screen.row_text(13).substr(34, 7), "Summer ");
}

}  // namespace
}  // namespace zarn::common
