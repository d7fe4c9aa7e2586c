// The colour set-up: the screen it draws, the palette cursor's moves, where a
// chosen colour lands (the record's ATTRS, the menus' colour slots,
// "Colors.cfg"), and colour bytes of any value.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/default_colors.h"
#include "common/globals.h"
#include "common/utils.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "platform/video.h"
#include "setup/operations.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/keyboard.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"

namespace zarn::setup {
namespace {

using common::ATTRARRAY;
using common::FBATTRREC;

// The shell's colours for a colour screen.
constexpr const common::ATTRARRAY& shell_colours = common::colour_screen_defaults;

constexpr std::uint32_t shell_hook_token = 0x4D48;  // the shell's menu-help hook
void shell_hook(int&, int, int&) {}

// The screen as it stood at one key wait.
struct Screen {
    std::array<bios::Cell, bios::screen_columns * bios::screen_rows> cells{};

    bios::Cell at(int column, int row) const {
        return cells[static_cast<std::size_t>((row - 1) * bios::screen_columns + column - 1)];
    }
    // `length` characters of a row from `column` on, as code-page-437 bytes.
    std::string text(int column, int row, int length) const {
        std::string bytes;
        for (int at_column = column; at_column < column + length; ++at_column) {
            bytes += static_cast<char>(at(at_column, row).character);
        }
        return bytes;
    }
};

Screen current_screen() {
    Screen screen;
    for (int row = 1; row <= bios::screen_rows; ++row) {
        for (int column = 1; column <= bios::screen_columns; ++column) {
            screen.cells[static_cast<std::size_t>((row - 1) * bios::screen_columns + column - 1)] =
                bios::read_cell(row - 1, column - 1);
        }
    }
    return screen;
}

std::string hex_of(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (!text.empty()) text += ' ';
        text += digits[value >> 4];
        text += digits[value & 15];
    }
    return text;
}

std::string file_bytes_of(const ATTRARRAY& attributes) {
    std::string bytes;
    for (const FBATTRREC& pair : attributes) {
        bytes += static_cast<char>(pair.FG);
        bytes += static_cast<char>(pair.BG);
    }
    return bytes;
}

class ColourSetUp : public ::testing::Test {
protected:
    ColourSetUp() {
        common::register_menu_hook(shell_hook_token, shell_hook);
        common::GLOBALSREC record = record_.view();
        record.set_check_words();
        record.set_ATTRS(shell_colours);
        for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
            toolkit::MENU_RECORD built;
            toolkit::MENU_SET(built);
            built.HEADING1 = "Menu " + std::to_string(menu);
            built.TOPIC[0] = "First item";
            built.TOTALPICKS = 1;
            built.MARGINS = 8;
            built.COLORS = {1, 2, 3, 4, 5};
            built.HOOK = shell_hook;
            record.set_MENU(menu, built);
        }
        record.set_CRNTPRINTER({"Line printer", "\x1b\x0f", "\x12"});
        common::GLOBALS = record;
    }

    ~ColourSetUp() override {
        toolkit::ASSIGN_IDLE_HOOK({});
        common::GLOBALS.reset();
    }

    // SETUPCOLORS on the headless presenter with `script`, which must end
    // it; the screen of every key wait is kept in screens_, the one it
    // leaves in final_screen_.
    void run(std::string_view script) {
        zarn::testing::HeadlessScreen screen(system_, script);
        toolkit::ASSIGN_IDLE_HOOK([this] { screens_.push_back(current_screen()); });
        SETUPCOLORS();
        toolkit::ASSIGN_IDLE_HOOK({});
        final_screen_ = current_screen();
    }

    common::GLOBALSREC record() { return record_.view(); }

    std::string colour_file() const { return system_.read_file("ZARN/Colors.cfg"); }

    zarn::testing::TempSystem system_;
    common::OwnedGlobals record_;
    std::vector<Screen> screens_;
    Screen final_screen_;
};

TEST_F(ColourSetUp, DrawsTheRoleListThePaletteAndTheHelpRows) {
    run("<Esc>");
    ASSERT_EQ(screens_.size(), 1U);
    const Screen& screen = screens_[0];
    const auto attribute = [](FBATTRREC pair) { return toolkit::attribute_of(pair.FG, pair.BG); };

    EXPECT_EQ(screen.text(1, 1, 80),
              common::PAD80("Press Esc to quit, \x05\x06 to highlight choice, ENTER to select"));
    EXPECT_EQ(screen.at(1, 1).attribute, attribute(shell_colours[common::HELP]));

    // The role list in its white on light grey frame, the first role highlighted.
    EXPECT_EQ(screen.text(9, 5, 24), "\xDA" + std::string(22, '\xC4') + "\xBF");
    EXPECT_EQ(screen.at(9, 5).attribute, toolkit::attribute_of(15, 7));
    EXPECT_EQ(screen.text(9, 15, 24), "\xC0" + std::string(22, '\xC4') + "\xD9");
    const std::array<std::string_view, 9> names = {
        "Background", "Normal text",  "Highlighting",  "Status information", "User input",
        "Help text",  "Window frame", "Alert message", "Error message"};
    for (int role = 0; role < common::ATTRCOUNT; ++role) {
        SCOPED_TRACE(names[static_cast<std::size_t>(role)]);
        const int row = 6 + role;
        std::string line = " " + std::string(names[static_cast<std::size_t>(role)]);
        line.resize(21, ' ');
        EXPECT_EQ(screen.text(10, row, 22), line + "X");
        EXPECT_EQ(screen.at(10, row).attribute,
                  attribute(shell_colours[role == 0 ? common::HIGHLIGHT : common::STATIC]));
        EXPECT_EQ(screen.at(31, row).attribute,
                  attribute(shell_colours[static_cast<std::size_t>(role)]));
    }
    // Row 25 describes the role drawn last: the highlighted first one.
    EXPECT_EQ(screen.text(1, 25, 80),
              common::PAD80(" The background color refers to all empty parts of the screen"));
    EXPECT_EQ(screen.at(1, 25).attribute, attribute(shell_colours[common::HELP]));

    // The palette: foreground f at column 43 + 2f, background b at row 5 + 2b.
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            const bios::Cell cell = screen.at(43 + 2 * foreground, 5 + 2 * background);
            ASSERT_EQ(cell.character, 'X') << foreground << " on " << background;
            ASSERT_EQ(cell.attribute, toolkit::attribute_of(foreground, background))
                << foreground << " on " << background;
        }
    }
    EXPECT_EQ(screen.at(74, 20).character, ' ');
    EXPECT_EQ(screen.at(74, 20).attribute, toolkit::attribute_of(0, 0));
}

// Every key of the palette from a start pair of the first role, then Enter
// (or one of the other keys that take the pair).
TEST_F(ColourSetUp, PaletteKeysMoveTheCursorAndWrapAtTheEdges) {
    const struct {
        const char* keys;
        FBATTRREC start;
        FBATTRREC taken;
    } cases[] = {
        {"<Left><Enter>", {5, 3}, {4, 3}},
        {"<Left><Enter>", {0, 3}, {15, 3}},
        {"<MouseLeft><Enter>", {0, 3}, {15, 3}},
        {"<Right><Enter>", {15, 3}, {0, 3}},
        {"<MouseRight><Enter>", {5, 3}, {6, 3}},
        {"<Up><Enter>", {5, 0}, {5, 7}},
        {"<MouseUp><Enter>", {5, 3}, {5, 2}},
        {"<Down><Enter>", {5, 7}, {5, 0}},
        {"<MouseDown><Enter>", {5, 3}, {5, 4}},
        {"<Home><Enter>", {9, 3}, {0, 3}},
        {"<End><Enter>", {9, 3}, {15, 3}},
        {"<PgUp><Enter>", {9, 3}, {9, 0}},
        {"<PgDn><Enter>", {9, 3}, {9, 7}},
        {"<Right><Right><Down><Key:14>", {1, 1}, {3, 2}},
        {"<Right><Mouse1>", {1, 1}, {2, 1}},
        {"<Tab>x<F1><Enter>", {1, 1}, {1, 1}},
        // Only Esc cancels in the palette; the mouse's cancel is no key there.
        {"<Mouse2><Right><Enter>", {1, 1}, {2, 1}},
        {"<Right><Down><Esc>", {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        record().set_ATTR(common::BACKGROUND, c.start);
        run(std::string("<Enter>") + c.keys + "<Esc>");
        EXPECT_EQ(record().ATTR(common::BACKGROUND), c.taken);
    }
}

TEST_F(ColourSetUp, AChosenColourLandsInTheRecordTheMenusAndTheColourFile) {
    std::vector<std::uint8_t> before(record().bytes().begin(), record().bytes().end());
    // Highlighting: light green on light grey, one right and one down (the
    // background wrapping from 7 to 0) gives light cyan on black.
    run("<Down><Down><Enter><Right><Down><Enter><Esc>");

    ATTRARRAY expected = shell_colours;
    expected[common::HIGHLIGHT] = {11, 0};
    EXPECT_EQ(record().ATTRS(), expected);
    EXPECT_EQ(hex_of(colour_file()), hex_of(file_bytes_of(expected)));
    const std::array<std::uint8_t, 5> slots = {11, 0, 7, 1, 1};
    for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
        SCOPED_TRACE(menu);
        const toolkit::MENU_RECORD stored = record().MENU(menu);
        EXPECT_EQ(stored.COLORS, slots);
        EXPECT_EQ(stored.HOOK, &shell_hook);
        EXPECT_EQ(stored.HEADING1, "Menu " + std::to_string(menu));
        EXPECT_EQ(stored.MARGINS, 8);
    }
    // Nothing else of the record changed.
    namespace layout = common::globals_layout;
    const auto after = record().bytes();
    for (std::size_t at = 0; at < after.size(); ++at) {
        if (at >= layout::ATTRS && at < layout::ATTRS + layout::ATTRS_SIZE) continue;
        const bool slot = at >= layout::MENUS && at < layout::MENUHELP &&
                          (at - layout::MENUS) % layout::MENU_RECORD_SIZE >= layout::MENU_COLORS &&
                          (at - layout::MENUS) % layout::MENU_RECORD_SIZE < layout::MENU_COLORS + 5;
        if (slot) continue;
        ASSERT_EQ(after[at], before[at]) << "byte " << at;
    }

    // The new highlight shows on the highlighted line at once.
    ASSERT_FALSE(screens_.empty());
    EXPECT_EQ(screens_.back().at(10, 8).attribute, toolkit::attribute_of(11, 0));
    EXPECT_EQ(screens_.back().text(6, 22, 70).find("Highlighting sample text."), 22U);
    // The screen is cleared at the end, palette and all, in the background colours.
    EXPECT_EQ(final_screen_.at(57, 11).character, ' ');
    EXPECT_EQ(final_screen_.at(57, 11).attribute, toolkit::attribute_of(7, 1));
}

TEST_F(ColourSetUp, EscInThePaletteKeepsTheColoursButStillWritesThem) {
    run("<End><Enter><Right><Right><Esc><Mouse2>");
    EXPECT_EQ(record().ATTRS(), shell_colours);
    EXPECT_EQ(hex_of(colour_file()), hex_of(file_bytes_of(shell_colours)));
    for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
        SCOPED_TRACE(menu);
        EXPECT_EQ(record().MENU(menu).COLORS, (std::array<std::uint8_t, 5>{10, 7, 7, 1, 1}));
    }
}

TEST_F(ColourSetUp, RoleKeysWalkTheListAndWrap) {
    // Each script ends on one role; its palette pick moves the foreground by
    // one, which shows which role was current.
    const struct {
        const char* keys;
        common::LOGICALATTRS role;
    } cases[] = {
        {"", common::BACKGROUND},
        {"<Up>", common::ERROR},
        {"<MouseUp><MouseUp><MouseUp>", common::FRAME},
        {"<End><Down>", common::BACKGROUND},
        {"<PgDn>", common::ERROR},
        {"<Down><Down><Down><MouseDown>", common::INPUT},
        {"<Down><Down><Home>", common::BACKGROUND},
        {"<Down><PgUp><Down>", common::STATIC},
        {"<Left>x<F2><Down>", common::STATIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        record().set_ATTRS(shell_colours);
        run(std::string(c.keys) + "<Enter><Home><Enter><Esc>");
        ATTRARRAY expected = shell_colours;
        expected[c.role].FG = 0;
        EXPECT_EQ(record().ATTRS(), expected);
        // The sample row names the role in its colours, row 25 describes it.
        const Screen& last = screens_.back();
        EXPECT_EQ(last.at(6, 22).attribute,
                  toolkit::attribute_of(expected[c.role].FG, expected[c.role].BG));
    }
}

TEST_F(ColourSetUp, ChangingTheBackgroundRedrawsTheWholeScreen) {
    run("<Enter><PgUp><Right><Right><Enter><Esc>");
    EXPECT_EQ(record().ATTR(common::BACKGROUND), (FBATTRREC{9, 0}));
    ASSERT_GE(screens_.size(), 2U);
    // At the key wait after the pick: the empty parts in the new colours.
    const Screen& after_pick = screens_.back();
    EXPECT_EQ(after_pick.at(1, 3).attribute, toolkit::attribute_of(9, 0));
    EXPECT_EQ(after_pick.at(80, 24).attribute, toolkit::attribute_of(9, 0));
}

// "Colors.cfg" may hold any byte (the shell takes them as they are): the
// palette cursor still frames a palette cell, never a place off the screen,
// and the pair it takes is a palette colour.
TEST_F(ColourSetUp, OutOfRangeColoursPutTheCursorOnAPaletteCell) {
    const struct {
        FBATTRREC stored;
        FBATTRREC cell;
    } cases[] = {
        {{200, 200}, {8, 0}},
        {{255, 255}, {15, 7}},
        {{16, 8}, {0, 0}},
        {{4, 15}, {4, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.FG) + " on " + std::to_string(c.stored.BG));
        screens_.clear();
        record().set_ATTR(common::ALERT, c.stored);
        run("<End><Up><Enter><Esc><Esc>");
        // Esc keeps the stored pair, whatever it is.
        EXPECT_EQ(record().ATTR(common::ALERT), c.stored);
        ASSERT_EQ(screens_.size(), 5U);
        const Screen& picking = screens_[3];
        const int left = 42 + 2 * c.cell.FG;
        const int top = 4 + 2 * c.cell.BG;
        EXPECT_EQ(picking.text(left, top, 3), "\xDA\xC4\xBF");
        EXPECT_EQ(picking.text(left, top + 1, 3), "\xB3X\xB3");
        EXPECT_EQ(picking.text(left, top + 2, 3), "\xC0\xC4\xD9");
        EXPECT_EQ(picking.at(left, top).attribute, toolkit::attribute_of(15, 0));
        // The role's own "X" is drawn in its colours, as the screen takes them.
        EXPECT_EQ(picking.at(31, 13).attribute, toolkit::attribute_of(c.stored.FG, c.stored.BG));
        EXPECT_EQ(
            hex_of(colour_file().substr(14, 2)),
            hex_of(std::string{static_cast<char>(c.stored.FG), static_cast<char>(c.stored.BG)}));

        // Enter takes the palette cell the cursor framed.
        run("<End><Up><Enter><Enter><Esc>");
        EXPECT_EQ(record().ATTR(common::ALERT), c.cell);
    }
}

TEST_F(ColourSetUp, AMovedCursorIsHiddenWhereItWas) {
    run("<Enter><Home><PgUp><Right><Down><Enter><Esc>");
    // The wait after Down: the cursor frames 1 on 1; where it framed 0 on 0
    // and 1 on 0 it is black on black.
    ASSERT_EQ(screens_.size(), 7U);
    const Screen& moved = screens_[5];
    EXPECT_EQ(moved.at(42, 4).attribute, toolkit::attribute_of(0, 0));
    EXPECT_EQ(moved.at(45, 4).attribute, toolkit::attribute_of(0, 0));
    EXPECT_EQ(moved.text(44, 6, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(moved.at(44, 6).attribute, toolkit::attribute_of(15, 0));
    EXPECT_EQ(record().ATTR(common::BACKGROUND), (FBATTRREC{1, 1}));
}

TEST_F(ColourSetUp, AWriteCutShortEndsWithTheRunTimeErrorAndKeepsTheOldColours) {
    const std::string old_colours(18, '\x07');
    system_.write_file("ZARN/Colors.cfg", old_colours);
    zarn::testing::FaultyHostIo faulty;
    faulty.fill_disk_after(5);
    {
        const platform::ScopedHostIo installed(faulty);
        // The last Enter for the error's screen.
        EXPECT_EXIT(run("<Enter><Right><Enter><Esc><Enter>"), ::testing::ExitedWithCode(101),
                    "Runtime error 101");
    }
    EXPECT_EQ(colour_file(), old_colours);
    EXPECT_EQ(system_.names("ZARN"), std::vector<std::string>{"Colors.cfg"});
}

TEST_F(ColourSetUp, AColourFileThatCannotBeWrittenKeepsItsBytes) {
    system_.write_file("ZARN/Colors.cfg", "old colours");
    ASSERT_EQ(dos::set_attributes("Colors.cfg", dos::attribute::read_only), 0);
    run("<Enter><Right><Enter><Esc>");
    EXPECT_EQ(record().ATTR(common::BACKGROUND), (FBATTRREC{8, 1}));
    EXPECT_EQ(colour_file(), "old colours");
    EXPECT_EQ(record().MENU(1).COLORS, (std::array<std::uint8_t, 5>{10, 7, 7, 1, 1}));
}

}  // namespace
}  // namespace zarn::setup
