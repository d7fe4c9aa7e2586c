// The shell's seven menus, the help line that follows the bar, and the
// showing of a menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/utils.h"
#include "platform/presenter.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/screen.h"

namespace zarn::shell {
namespace {

namespace key = platform::key;

struct MenuCase {
    int number;
    std::string heading1;
    std::string heading2;
    std::vector<std::string> topics;
    bool allow_escape;
    std::uint8_t top_row;
};

class Menus : public ::testing::Test {
protected:
    Menus() {
        common::GLOBALSREC record = GLOBALS();
        record.set_ATTR(common::HIGHLIGHT, {10, 7});
        record.set_ATTR(common::STATIC, {7, 1});
        record.set_ATTR(common::FRAME, {1, 2});
        record.set_ATTR(common::HELP, {0, 3});
        record.set_ATTR(common::BACKGROUND, {7, 1});
        BUILDMENUS();
        // Every help line says which item it belongs to.
        for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
            for (int item = 1; item <= common::MAXMENUCHOICES; ++item) {
                record.set_MENUHELP(menu, item, help_of(menu, item));
            }
        }
    }

    static std::string help_of(int menu, int item) {
        return common::PAD80(" help " + std::to_string(menu) + "." + std::to_string(item));
    }
};

TEST_F(Menus, EachMenuHoldsItsItemsAndTheSettingsTheShellGivesAll) {
    const MenuCase cases[] = {
        {common::MAINMENU,
         "Zarn",
         "Main Menu",
         {"Visitation Report            ", "Data Analysis", "Data Edit", "Data Entry", "Setup",
          "File Maintenance", "Exit"},
         false,
         0},
        {common::REPORTMENU,
         "Visitation Report Menu",
         "",
         {"Run monthly visitation report", "Edit or Print load-factor data",
          "Season, Area & Site Review", "Convert mainframe report file", "Return to main menu"},
         true,
         0},
        {common::LOADMENU,
         "Data Analysis Menu",
         "",
         {"Analyze LFA file", "Prepare PLIM files for analysis", "Print Survey Schedule report",
          "Prepare OKU and KRV files for analysis", "Return to main menu"},
         true,
         0},
        {common::ENTRYMENU,
         "Data Entry Menu",
         "",
         {"Run PLIM survey program", "Manually enter OKU 4835 data", "Return to main menu"},
         true,
         8},
        {common::EDITMENU,
         "Data Edit Menu",
         "",
         {"Evaluate OKU 4835 file", "Edit OKU 4835 file", "Return to main menu"},
         true,
         8},
        {common::SETUPMENU,
         "Setup Menu",
         "",
         {"Project Subdirectory", "Months and Averages", "Printer", "Colors", "Reset Meter",
          "Return to main menu"},
         true,
         0},
        {common::MAINTENANCEMENU,
         "File Maintenance Menu",
         "",
         {"Copy and rename files", "Backup Reporting files", "Restore Reporting files",
          "Format diskettes", "Make PLIM diskette", "Return to main menu"},
         true,
         0},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE("menu " + std::to_string(c.number));
        const toolkit::MENU_RECORD menu = GLOBALS().MENU(c.number);
        EXPECT_EQ(menu.HEADING1, c.heading1);
        EXPECT_EQ(menu.HEADING2, c.heading2);
        ASSERT_EQ(menu.TOTALPICKS, static_cast<int>(c.topics.size()));
        for (std::size_t i = 0; i < c.topics.size(); ++i) EXPECT_EQ(menu.TOPIC[i], c.topics[i]);
        EXPECT_EQ(menu.TOPIC[c.topics.size()], "");
        EXPECT_EQ(menu.ALLOWESC, c.allow_escape);
        EXPECT_EQ(menu.TOPLEFTXY[0], 0);
        EXPECT_EQ(menu.TOPLEFTXY[1], c.top_row);
        EXPECT_EQ(menu.PICKSPERLINE, 1);
        EXPECT_EQ(menu.ADDPREFIX, 1);
        EXPECT_EQ(menu.BOXTYPE, 5);
        EXPECT_EQ(menu.MARGINS, 8);
        EXPECT_EQ(menu.HOOK, &MENUHELPHOOK);
        const std::array<std::uint8_t, 5> slots = {10, 7, 7, 1, 1};
        EXPECT_EQ(menu.COLORS, slots);
    }
}

TEST_F(Menus, ColourSlotsAreACopyOfTheColoursWhenTheMenusWereBuilt) {
    GLOBALS().set_ATTR(common::HIGHLIGHT, {15, 4});
    EXPECT_EQ(GLOBALS().MENU(common::MAINMENU).COLORS[0], 10);
    BUILDMENUS();
    EXPECT_EQ(GLOBALS().MENU(common::MAINMENU).COLORS[0], 15);
    EXPECT_EQ(GLOBALS().MENU(common::MAINMENU).COLORS[1], 4);
}

struct HookCase {
    int menu;
    int key;
    int choice;
    int item_shown;
};

TEST_F(Menus, HelpLineFollowsWhereTheKeyMovesTheBar) {
    const HookCase cases[] = {
        {common::MAINMENU, 0, 3, 3},           {common::MAINMENU, key::down, 3, 4},
        {common::MAINMENU, key::right, 3, 4},  {common::MAINMENU, ' ', 3, 4},
        {common::MAINMENU, key::down, 7, 1},   {common::MAINMENU, key::up, 3, 2},
        {common::MAINMENU, key::left, 3, 2},   {common::MAINMENU, key::up, 1, 7},
        {common::MAINMENU, key::home, 5, 1},   {common::MAINMENU, key::end, 2, 7},
        {common::MAINMENU, key::escape, 2, 7}, {common::MAINMENU, key::enter, 4, 4},
        {common::MAINMENU, '6', 4, 4},         {common::ENTRYMENU, key::down, 3, 1},
        {common::ENTRYMENU, key::up, 1, 3},    {common::ENTRYMENU, key::escape, 1, 3},
        {common::SETUPMENU, key::end, 1, 6},   {common::SETUPMENU, key::down, 6, 1},
    };
    testing::FakeScreen screen;
    for (const HookCase& c : cases) {
        GLOBALS().set_CRNTMENU(static_cast<std::int16_t>(c.menu));
        int code = c.key;
        int escaped = 0;
        MENUHELPHOOK(code, c.choice, escaped);
        const std::string where = "menu " + std::to_string(c.menu) + ", key " +
                                  std::to_string(c.key) + ", item " + std::to_string(c.choice);
        EXPECT_EQ(screen.row_text(25), help_of(c.menu, c.item_shown)) << where;
        EXPECT_EQ(code, c.key) << where;
        EXPECT_EQ(escaped, 0) << where;
    }
    EXPECT_EQ(screen.attribute_at(1, 25), toolkit::attribute_of(0, 3));
}

TEST_F(Menus, ShowingAMenuClearsTheWorkAreaAndDrawsTheMakerLineAndHelp) {
    testing::TempSystem system;
    testing::HeadlessScreen screen(system, "<Down><Enter>");
    toolkit::WRITEAT(1, 1, 7, 0, "status line stays");
    toolkit::WRITEAT(1, 10, 7, 0, "left over from before");
    GLOBALS().set_CRNTMENU(common::REPORTMENU);
    int choice = 2;
    int escaped = -1;
    SHOWMENU(GLOBALS().MENU(common::REPORTMENU), false, choice, escaped);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(screen.row_text(1).substr(0, 17), "status line stays");
    EXPECT_EQ(screen.row_text(10).find("left over"), std::string::npos);
    EXPECT_EQ(screen.row_text(22), std::string(35, ' ') + "Brennick" + std::string(37, ' '));
    EXPECT_EQ(screen.attribute_at(36, 22), toolkit::attribute_of(7, 1));
    // The first key wait shows the help of the item the bar starts on.
    const std::string transcript = screen.transcript();
    const std::size_t first_wait = transcript.find("(key 1)");
    const std::size_t second_wait = transcript.find("(key 2)");
    ASSERT_NE(second_wait, std::string::npos);
    EXPECT_NE(transcript.substr(first_wait, second_wait - first_wait).find(" help 2.2"),
              std::string::npos);
    EXPECT_EQ(screen.row_text(25), help_of(common::REPORTMENU, 3));
}

TEST_F(Menus, EscapeLeavesASubMenuButOnlyMovesTheMainMenusBarToExit) {
    testing::TempSystem system;
    {
        testing::HeadlessScreen screen(system, "<Esc>");
        GLOBALS().set_CRNTMENU(common::SETUPMENU);
        int choice = 2;
        int escaped = 0;
        SHOWMENU(GLOBALS().MENU(common::SETUPMENU), true, choice, escaped);
        EXPECT_EQ(escaped, 1);
        EXPECT_EQ(screen.row_text(25), help_of(common::SETUPMENU, 6));
    }
    {
        testing::HeadlessScreen screen(system, "<Esc><Enter>");
        GLOBALS().set_CRNTMENU(common::MAINMENU);
        int choice = 2;
        int escaped = 0;
        SHOWMENU(GLOBALS().MENU(common::MAINMENU), false, choice, escaped);
        EXPECT_EQ(choice, 7);
        EXPECT_EQ(escaped, 0);
        EXPECT_EQ(screen.row_text(25), help_of(common::MAINMENU, 7));
    }
}

}  // namespace
}  // namespace zarn::shell
