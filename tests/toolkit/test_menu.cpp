// The menus driven by key scripts through the headless presenter.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/video.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"

namespace zarn::toolkit {
namespace {

using testing::HeadlessScreen;
using testing::TempSystem;

// One call of a menu's hook: the key it was given and the item highlighted.
struct HookCall {
    int key = 0;
    int choice = 0;
    bool operator==(const HookCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HookCall& call) {
    return out << "{" << call.key << ", " << call.choice << "}";
}

// A hook is a plain function, so what it sees is kept here.
std::vector<HookCall>& hook_calls() {
    static std::vector<HookCall> calls;
    return calls;
}

void recording_hook(int& CH, int CHOICE, int& ESCAPED) {
    hook_calls().push_back({CH, CHOICE});
    EXPECT_EQ(ESCAPED, 0);
}

// Swallows Down, and leaves the menu on F1.
void swallowing_hook(int& CH, int CHOICE, int& ESCAPED) {
    hook_calls().push_back({CH, CHOICE});
    if (CH == 208) CH = 0;
    if (CH == 187) ESCAPED = 1;
}

std::vector<std::uint8_t> video_memory() {
    const auto screen = bios::video().screen();
    return {screen.begin(), screen.end()};
}

// The menu's colours in the tests: the bar yellow on red, the items light
// grey on blue, the frame light green.
constexpr int bar_attribute = 0x4E;
constexpr int item_attribute = 0x17;
constexpr int frame_attribute = 0x1A;

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        hook_calls().clear();
        MENU_SET(menu);
        menu.HEADING1 = "Zarn";
        menu.HEADING2 = "Main Menu";
        const char* topics[] = {"Report", "Analysis", "Edit", "Entry", "Exit"};
        for (int i = 0; i < 5; ++i) menu.TOPIC[static_cast<std::size_t>(i)] = topics[i];
        menu.TOTALPICKS = 5;
        menu.COLORS = {14, 4, 7, 1, 10};
        menu.MARGINS = 8;
        menu.HOOK = recording_hook;
    }

    // Runs the menu over a key script.
    void run(const std::string& script, bool save_underneath = false) {
        screen.emplace(system, script);
        DISPLAYMENU(menu, save_underneath, choice, escaped);
    }

    TempSystem system;
    std::optional<HeadlessScreen> screen;
    MENU_RECORD menu;
    int choice = 1;
    int escaped = -1;
};

struct KeyCase {
    const char* script;
    int start;
    bool allow_esc;
    int choice;
    int escaped;
    std::vector<HookCall> calls;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.script << " from " << c.start << (c.allow_esc ? "" : " (no Esc)");
}

TEST_F(Menu, KeysMoveTheBarAndPickOrLeave) {
    const KeyCase cases[] = {
        {"<Enter>", 2, true, 2, 0, {{13, 2}}},
        {"<Mouse1>", 4, true, 4, 0, {{133, 4}}},
        {"<Down><Right> <Enter>", 1, true, 4, 0, {{208, 1}, {205, 2}, {32, 3}, {13, 4}}},
        {"<Down><Enter>", 5, true, 1, 0, {{208, 5}, {13, 1}}},
        {"<Up><Enter>", 1, true, 5, 0, {{200, 1}, {13, 5}}},
        {"<Left><Enter>", 3, true, 2, 0, {{203, 3}, {13, 2}}},
        {"<End><Enter>", 2, true, 5, 0, {{207, 2}, {13, 5}}},
        {"<Home><Enter>", 4, true, 1, 0, {{199, 4}, {13, 1}}},
        {"<MouseDown><MouseDown><Mouse1>", 1, true, 3, 0, {{129, 1}, {129, 2}, {133, 3}}},
        {"<MouseUp><Enter>", 1, true, 5, 0, {{128, 1}, {13, 5}}},
        {"3", 1, true, 3, 0, {{51, 1}}},
        {"<Down>5", 1, true, 5, 0, {{208, 1}, {53, 2}}},
        // Digits of no item, other keys and mouse moves sideways do nothing.
        {"69x<PgDn><F1><MouseRight><Enter>",
         2,
         true,
         2,
         0,
         {{54, 2}, {57, 2}, {120, 2}, {209, 2}, {187, 2}, {131, 2}, {13, 2}}},
        {"<Esc>", 3, true, 3, 1, {{27, 3}}},
        {"<Down><Mouse2>", 3, true, 4, 1, {{208, 3}, {132, 4}}},
        {"<Esc><Enter>", 2, false, 5, 0, {{27, 2}, {13, 5}}},
        {"<Mouse2><Up><Enter>", 1, false, 4, 0, {{132, 1}, {200, 5}, {13, 4}}},
        // A CHOICE that names no item starts the bar on item 1.
        {"<Enter>", 0, true, 1, 0, {{13, 1}}},
        {"<Down><Enter>", 6, true, 2, 0, {{208, 1}, {13, 2}}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        hook_calls().clear();
        menu.ALLOWESC = c.allow_esc;
        choice = c.start;
        run(c.script);
        EXPECT_EQ(choice, c.choice);
        EXPECT_EQ(escaped, c.escaped);
        EXPECT_EQ(hook_calls(), c.calls);
        EXPECT_EQ(screen->transcript().find("*** beep"), std::string::npos);
    }
}

TEST_F(Menu, TheHookMaySwallowAKeyOrLeaveTheMenu) {
    menu.HOOK = swallowing_hook;
    menu.ALLOWESC = false;
    run("<Down><Down><Up><F1>");
    EXPECT_EQ(choice, 5);
    EXPECT_EQ(escaped, 1);
    const std::vector<HookCall> expected{{208, 1}, {208, 1}, {200, 1}, {187, 5}};
    EXPECT_EQ(hook_calls(), expected);
}

TEST_F(Menu, WithoutNumbersDigitsPickNothing) {
    menu.ADDPREFIX = 0;
    run("3<Enter>");
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(screen->row_text(12).substr(27, 25), "        Report           ");
}

// The main menu's 5 items with margins of 8: items of 2 + 8 characters
// ("2 Analysis"), so the inside is 26 columns and the box 28 x 10 (frame, two
// headings, a blank row, five items), centred at columns 27 to 54, rows 8 to 17.
TEST_F(Menu, DrawsFrameHeadingsNumberedItemsAndTheBar) {
    choice = 2;
    run("<Enter>");
    ASSERT_EQ(choice, 2);

    EXPECT_EQ(screen->row_text(8).substr(26, 28), "\xC9" + std::string(26, '\xCD') + "\xBB");
    EXPECT_EQ(screen->row_text(9).substr(26, 28), "\xBA           Zarn           \xBA");
    EXPECT_EQ(screen->row_text(10).substr(26, 28), "\xBA        Main Menu         \xBA");
    EXPECT_EQ(screen->row_text(11).substr(26, 28), "\xBA" + std::string(26, ' ') + "\xBA");
    EXPECT_EQ(screen->row_text(12).substr(26, 28), "\xBA        1 Report          \xBA");
    EXPECT_EQ(screen->row_text(13).substr(26, 28), "\xBA        2 Analysis        \xBA");
    EXPECT_EQ(screen->row_text(16).substr(26, 28), "\xBA        5 Exit            \xBA");
    EXPECT_EQ(screen->row_text(17).substr(26, 28), "\xC8" + std::string(26, '\xCD') + "\xBC");
    EXPECT_EQ(screen->row_text(7), std::string(80, ' '));
    EXPECT_EQ(screen->row_text(18), std::string(80, ' '));

    EXPECT_EQ(screen->attribute_at(27, 8), frame_attribute);
    EXPECT_EQ(screen->attribute_at(27, 13), frame_attribute);
    EXPECT_EQ(screen->attribute_at(54, 17), frame_attribute);
    EXPECT_EQ(screen->attribute_at(39, 9), frame_attribute);  // the headings
    // The bar covers the whole inside of its row, margins included.
    for (const int column : {28, 36, 53}) {
        EXPECT_EQ(screen->attribute_at(column, 13), bar_attribute) << column;
        EXPECT_EQ(screen->attribute_at(column, 12), item_attribute) << column;
        EXPECT_EQ(screen->attribute_at(column, 14), item_attribute) << column;
    }
    EXPECT_EQ(screen->attribute_at(26, 13), 0x07);  // outside the box

    // The key wait showed the menu, with the cursor hidden.
    EXPECT_NE(screen->transcript().find("║        2 Analysis        ║"), std::string::npos);
    EXPECT_EQ(screen->transcript().find("cursor:"), std::string::npos);
}

TEST_F(Menu, TheBarStaysOnTheItemPickedWhenTheMenuStaysDrawn) {
    run("<Down><Down><Enter>");
    ASSERT_EQ(choice, 3);
    EXPECT_EQ(screen->attribute_at(30, 14), bar_attribute);
    EXPECT_EQ(screen->attribute_at(30, 12), item_attribute);
}

TEST_F(Menu, SavingUnderneathGivesTheScreenBackWhenTheMenuEnds) {
    for (const char* script : {"<Down><Enter>", "<Esc>", "4"}) {
        SCOPED_TRACE(script);
        screen.emplace(system, script);
        for (int row = 1; row <= 25; ++row) {
            WRITEAT(1, row, row % 16, row % 8, std::string(80, static_cast<char>('A' + row)));
        }
        bios::video().set_cursor_position(3, 4);
        const std::vector<std::uint8_t> before = video_memory();
        const bios::CursorShape shape = bios::video().cursor_shape();

        DISPLAYMENU(menu, true, choice, escaped);
        EXPECT_EQ(video_memory(), before);
        EXPECT_EQ(bios::video().cursor_row(), 3);
        EXPECT_EQ(bios::video().cursor_column(), 4);
        EXPECT_EQ(bios::video().cursor_shape().start_line, shape.start_line);
        // Yet the menu was there while keys were read.
        EXPECT_NE(screen->transcript().find("║        1 Report          ║"), std::string::npos);
    }
}

struct PlaceCase {
    int column;
    int row;
    int left;  // where the box lands
    int top;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << "TOPLEFTXY " << c.column << ", " << c.row;
}

// Without the second heading the box is 28 x 9, centred at column 27, row 9.
TEST_F(Menu, ACoordinateOfZeroCentresTheBoxOnThatAxis) {
    menu.HEADING2.clear();
    const PlaceCase cases[] = {
        {0, 0, 27, 9},
        {0, 8, 27, 8},
        {5, 0, 5, 9},
        {60, 20, 60, 20},  // running off the screen is cut, not moved
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        menu.TOPLEFTXY = {static_cast<std::uint8_t>(c.column), static_cast<std::uint8_t>(c.row)};
        run("<Enter>");
        const std::string top_row = screen->row_text(c.top);
        ASSERT_EQ(top_row.find('\xC9'), static_cast<std::size_t>(c.left - 1));
        EXPECT_EQ(screen->row_text(c.top - 1).find('\xC9'), std::string::npos);
        EXPECT_EQ(screen->row_text(c.top + 3).substr(static_cast<std::size_t>(c.left - 1), 11),
                  "\xBA        1 ");
    }
}

TEST_F(Menu, DefaultsGiveNumberedItemsInTheMenuFrameWithEscAllowed) {
    MENU_SET(menu);
    menu.TOPIC[0] = "One";
    menu.TOPIC[1] = "Two";
    menu.TOTALPICKS = 2;
    run("<Esc>");
    EXPECT_EQ(escaped, 1);
    // No headings: the items follow the frame, one blank column each side,
    // light grey on black with the bar in black on light grey.
    // The box is 9 x 4, centred at columns 36 to 44, rows 11 to 14.
    EXPECT_EQ(screen->row_text(11).substr(35, 9), "\xC9" + std::string(7, '\xCD') + "\xBB");
    EXPECT_EQ(screen->row_text(12).substr(35, 9), "\xBA 1 One \xBA");
    EXPECT_EQ(screen->row_text(13).substr(35, 9), "\xBA 2 Two \xBA");
    EXPECT_EQ(screen->row_text(14).substr(35, 9), "\xC8" + std::string(7, '\xCD') + "\xBC");
    EXPECT_EQ(screen->attribute_at(37, 12), 0x70);
    EXPECT_EQ(screen->attribute_at(43, 12), 0x70);
    EXPECT_EQ(screen->attribute_at(37, 13), 0x07);
    EXPECT_EQ(screen->attribute_at(36, 12), 0x07);
}

TEST_F(Menu, SeveralItemsToARowShareItEvenly) {
    menu.HEADING1.clear();
    menu.HEADING2.clear();
    menu.PICKSPERLINE = 2;
    menu.MARGINS = 1;
    menu.TOPLEFTXY = {10, 5};
    choice = 4;
    run("<Right><Enter>");
    EXPECT_EQ(choice, 5);
    // Slots of 12 columns ("1 Report" ... "2 Analysis" and a margin each side).
    EXPECT_EQ(screen->row_text(6).substr(9, 26), "\xBA 1 Report    2 Analysis \xBA");
    EXPECT_EQ(screen->row_text(7).substr(9, 26), "\xBA 3 Edit      4 Entry    \xBA");
    EXPECT_EQ(screen->row_text(8).substr(9, 26), "\xBA 5 Exit" + std::string(17, ' ') + "\xBA");
    EXPECT_EQ(screen->row_text(9).substr(9, 1), "\xC8");
    EXPECT_EQ(screen->attribute_at(11, 8), bar_attribute);
    EXPECT_EQ(screen->attribute_at(22, 8), bar_attribute);
    EXPECT_EQ(screen->attribute_at(23, 8) & 0xF0, item_attribute & 0xF0);
}

TEST(MenuWithoutItems, ReturnsEscapedAtOnceWithoutReadingAKey) {
    testing::FakeScreen screen;
    MENU_RECORD menu;
    MENU_SET(menu);
    menu.HEADING1 = "Empty";
    int choice = 3;
    int escaped = 0;
    DISPLAYMENU(menu, true, choice, escaped);
    EXPECT_EQ(escaped, 1);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(screen.record().key_reads, 0);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, ' '));
}

TEST_F(Menu, LongTextsAreCutAndHugeMarginsStayOffTheScreen) {
    menu.TOPIC[0] = std::string(60, 'x');
    menu.HEADING1 = std::string(50, 'h');
    menu.MARGINS = 255;
    menu.TOTALPICKS = 200;  // more than a menu holds: all 30 items
    menu.TOPLEFTXY = {1, 1};
    run("<Up><Enter>");
    EXPECT_EQ(choice, 30);
    EXPECT_EQ(screen->row_text(1).substr(0, 2), "\xC9\xCD");
    EXPECT_EQ(screen->row_text(2), "\xBA" + std::string(79, ' '));
}

}  // namespace
}  // namespace zarn::toolkit
