// A colour chosen in Setup's colour set-up shows in the shell's next menu:
// Setup rewrites the colour slots of the menus in the shell's own record, and
// the shell shows its menus from that record without building them again.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "common/globals.h"
#include "common/utils.h"
#include "setup/operations.h"
#include "shell/colors.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/screen.h"

namespace zarn {
namespace {

using common::FBATTRREC;

// The 1-based column where `text` starts on `row` of the screen, 0 when it
// is not there.
int column_of(const testing::HeadlessScreen& screen, int row, const std::string& text) {
    const std::size_t at = screen.row_text(row).find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

int attribute(FBATTRREC pair) { return toolkit::attribute_of(pair.FG, pair.BG); }

TEST(ColourChange, AColourChosenInSetupShowsInTheShellsNextMenu) {
    testing::TempSystem system;
    // The shell's start-up: its record with the colour screen's defaults and
    // the menus built from them.
    shell::create_shell_globals();
    common::GLOBALSREC record = shell::GLOBALS();
    record.set_ATTRS(shell::colour_screen_defaults);
    shell::BUILDMENUS();
    record.set_check_words();
    // Setup reaches the same record.
    common::GLOBALS = shell::GLOBALS();

    // Normal text from light grey on blue to dark grey on green, highlighting
    // from light green on light grey to light cyan on black.
    {
        testing::HeadlessScreen screen(system,
                                       "<Down><Enter><Right><Down><Enter>"
                                       "<Down><Enter><Right><Down><Enter><Esc>");
        setup::SETUPCOLORS();
    }
    common::GLOBALS.reset();
    constexpr FBATTRREC normal{8, 2};
    constexpr FBATTRREC highlight{11, 0};
    common::ATTRARRAY expected = shell::colour_screen_defaults;
    expected[common::STATIC] = normal;
    expected[common::HIGHLIGHT] = highlight;
    ASSERT_EQ(shell::GLOBALS().ATTRS(), expected);

    std::string file_bytes;
    for (const FBATTRREC& pair : expected) {
        file_bytes += static_cast<char>(pair.FG);
        file_bytes += static_cast<char>(pair.BG);
    }
    EXPECT_EQ(system.read_file("ZARN/Colors.cfg"), file_bytes);

    // The main menu as the shell shows it next; 7 picks Exit, which leaves
    // the bar on it.
    testing::HeadlessScreen screen(system, "7");
    shell::GLOBALS().set_CRNTMENU(common::MAINMENU);
    int choice = 1;
    int escaped = 0;
    shell::SHOWMENU(shell::GLOBALS().MENU(common::MAINMENU), false, choice, escaped);
    ASSERT_EQ(choice, 7);
    ASSERT_EQ(escaped, 0);

    const char* const items[] = {
        "1 Visitation Report", "2 Data Analysis", "3 Data Edit", "4 Data Entry", "5 Setup",
        "6 File Maintenance",  "7 Exit"};
    const FBATTRREC frame = expected[common::FRAME];
    int heading_row = 0;
    for (int row = 1; row <= 25 && heading_row == 0; ++row) {
        if (column_of(screen, row, "Main Menu") != 0) heading_row = row;
    }
    ASSERT_NE(heading_row, 0) << "no heading on the screen";
    const int heading_column = column_of(screen, heading_row, "Main Menu");
    EXPECT_EQ(screen.attribute_at(heading_column, heading_row),
              toolkit::attribute_of(frame.FG, normal.BG));
    // The items follow the headings and a blank row.
    for (int item = 1; item <= 7; ++item) {
        const std::string text = items[item - 1];
        SCOPED_TRACE(text);
        const int row = heading_row + 1 + item;
        const int column = column_of(screen, row, text);
        ASSERT_NE(column, 0) << screen.row_text(row);
        const int shown = attribute(item == 7 ? highlight : normal);
        EXPECT_EQ(screen.attribute_at(column, row), shown);
        // The margin before the text is drawn in the same colours.
        EXPECT_EQ(screen.attribute_at(column - 1, row), shown);
    }
}

}  // namespace
}  // namespace zarn
