/*
 * Builds the shell's seven menus and stores them in the shared record, from where DOMAINMENU
 * fetches the main menu to show it. Each builder passes its headings, topics, Esc setting and top
 * row to shell_menu, which fills in what the menus have in common. BUILDMENUS registers the help
 * hook and then runs the builders. The colours must already be in the record by then, which is why
 * INITIALIZE calls GETCOLORS first.
 */
#include "shell/menus.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/globals.h"
#include "common/utils.h"
#include "shell/shell_state.h"

namespace zarn::shell {

namespace {

constexpr std::uint8_t menu_margins = 8;
constexpr std::uint8_t fixed_top_row = 8;  // the Data Entry and Data Edit menus

// A menu with the settings all seven share: the toolkit's defaults, margins
// of 8, the help hook, and the colour slots copied from ATTRS as they stand.
toolkit::MENU_RECORD shell_menu(std::string_view heading1, std::string_view heading2,
                                std::initializer_list<std::string_view> topics, bool allow_escape,
                                std::uint8_t top_row) {
    // MENU_SET has to come before the assignments below, since the defaults it sets would
    // otherwise replace them.
    toolkit::MENU_RECORD menu;
    toolkit::MENU_SET(menu);
    menu.HEADING1 = heading1;
    menu.HEADING2 = heading2;
    std::size_t item = 0;
    // Topic n lands in slot n - 1 and is picked as choice n, so the order of the list is part of
    // the menu's meaning. The list must not be longer than TOPIC.
    for (const std::string_view topic : topics) menu.TOPIC[item++] = topic;
    // The help hook wraps at this count: in a menu of 5 topics, Down on item 5 shows the help of
    // item 1, and Up on item 1 that of item 5.
    menu.TOTALPICKS = static_cast<std::int16_t>(topics.size());
    menu.ALLOWESC = allow_escape;
    menu.TOPLEFTXY = {0, top_row};
    menu.MARGINS = menu_margins;
    menu.HOOK = MENUHELPHOOK;
    // These are copies, so a later change to ATTRS reaches a stored menu only when that menu is
    // built again. Of the FRAME pair only the foreground is used.
    const common::GLOBALSREC record = GLOBALS();
    const common::FBATTRREC highlight = record.ATTR(common::HIGHLIGHT);
    const common::FBATTRREC normal = record.ATTR(common::STATIC);
    menu.COLORS = {highlight.FG, highlight.BG, normal.FG, normal.BG, record.ATTR(common::FRAME).FG};
    return menu;
}

// The positions must agree with MainItem in the main-menu loop: "Setup" is fifth and picked as 5,
// "Exit" is seventh and picked as 7. Esc is off because that loop ends only on the Exit item and
// ignores the escape result.
void BUILDMAINMENU() {
    GLOBALS().set_MENU(common::MAINMENU,
                       shell_menu("Zarn", "Main Menu",
                                  {"Visitation Report            ", "Data Analysis", "Data Edit",
                                   "Data Entry", "Setup", "File Maintenance", "Exit"},
                                  false, 0));
}

// "Return to main menu" stands last here and in the other sub-menus. The help hook answers Esc
// with the last item's help, so moving this topic would show the wrong line for that key.
void BUILDREPORTMENU() {
    GLOBALS().set_MENU(common::REPORTMENU,
                       shell_menu("Visitation Report Menu", "",
                                  {"Run monthly visitation report",
                                   "Edit or Print load-factor data", "Season, Area & Site Review",
                                   "Convert mainframe report file", "Return to main menu"},
                                  true, 0));
}

void BUILDENTRYMENU() {
    GLOBALS().set_MENU(common::ENTRYMENU,
                       shell_menu("Data Entry Menu", "",
                                  {"Run PLIM survey program", "Manually enter OKU 4835 data",
                                   "Return to main menu"},
                                  true, fixed_top_row));
}

void BUILDLOADMENU() {
    GLOBALS().set_MENU(common::LOADMENU,
                       shell_menu("Data Analysis Menu", "",
                                  {"Analyze LFA file", "Prepare PLIM files for analysis",
                                   "Print Survey Schedule report",
                                   "Prepare OKU and KRV files for analysis", "Return to main menu"},
                                  true, 0));
}

void BUILDEDITMENU() {
    GLOBALS().set_MENU(common::EDITMENU, shell_menu("Data Edit Menu", "",
                                                    {"Evaluate OKU 4835 file", "Edit OKU 4835 file",
                                                     "Return to main menu"},
                                                    true, fixed_top_row));
}

void BUILDMAINTENANCEMENU() {
    GLOBALS().set_MENU(
        common::MAINTENANCEMENU,
        shell_menu("File Maintenance Menu", "",
                   {"Copy and rename files", "Backup Reporting files", "Restore Reporting files",
                    "Format diskettes", "Make PLIM diskette", "Return to main menu"},
                   true, 0));
}

void BUILDSETUPMENU() {
    GLOBALS().set_MENU(common::SETUPMENU,
                       shell_menu("Setup Menu", "",
                                  {"Project Subdirectory", "Months and Averages", "Printer",
                                   "Colors", "Reset Meter", "Return to main menu"},
                                  true, 0));
}

}  // namespace

// Each builder stores its menu under its own number, so the builders may run in any order among
// themselves. A new or moved topic also needs its line in the help file renumbered, as help is
// looked up by menu and item number.
void BUILDMENUS() {
    // The record stores the hook as its token, so the token must be known
    // before the first menu is stored.
    common::register_menu_hook(MENUHELPHOOK_TOKEN, MENUHELPHOOK);
    BUILDMAINMENU();
    BUILDREPORTMENU();
    BUILDENTRYMENU();
    BUILDLOADMENU();
    BUILDEDITMENU();
    BUILDMAINTENANCEMENU();
    BUILDSETUPMENU();
}

}  // namespace zarn::shell
