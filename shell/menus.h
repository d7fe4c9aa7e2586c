#pragma once
// The shell's screen: the full-screen clear, the seven menus, how one is
// shown, and the help line that follows the menu bar on row 25.

#include <cstdint>

#include "toolkit/menu.h"

namespace zarn::shell {

// The token under which the menus' records in the shared image name
// MENUHELPHOOK (the image holds no pointers).
inline constexpr std::uint32_t MENUHELPHOOK_TOKEN = 0x5A484C50;  // "ZHLP"

// Blanks columns 1 to 80 of rows 1 to 25 in the BACKGROUND colours of the
// shell's record.
void CLEAR();

// Fills MENUS of the shell's record: main, report, entry, load, edit,
// maintenance and setup menus, each with the colour slots taken from ATTRS
// now and MENUHELPHOOK as its hook.
void BUILDMENUS();

// Shows MENU (a copy): the help line of the item CHOICE names, rows 2 to 24
// cleared, the maker line on row 22, then the toolkit's menu. CHOICE returns
// the item picked, ESCAPED 1 when the menu was left with Esc.
void SHOWMENU(toolkit::MENU_RECORD MENU, bool SAVEUNDERNEATH, int& CHOICE, int& ESCAPED);

// The menus' key hook: writes on row 25, in the HELP colours, the help line of
// the item the key CH moves the bar to from CHOICE in menu CRNTMENU. It
// changes neither CH nor ESCAPED.
void MENUHELPHOOK(int& CH, int CHOICE, int& ESCAPED);

}  // namespace zarn::shell
