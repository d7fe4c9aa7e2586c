#include <string_view>

#include "common/globals.h"
#include "common/utils.h"
#include "platform/presenter.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "toolkit/screen.h"

namespace zarn::shell {

namespace {

namespace key = platform::key;

constexpr std::string_view maker_line = "Brennick";
constexpr int maker_row = 22;
constexpr int help_row = 25;

// The item whose help goes with the key: where the menu's bar moves to from
// `choice` in a menu of `total` items, wrapping at both ends.
int help_item(int code, int choice, int total) {
    switch (code) {
        case key::right:
        case key::down:
        case ' ':
            return choice + 1 > total ? 1 : choice + 1;
        case key::left:
        case key::up:
            return choice - 1 < 1 ? total : choice - 1;
        case key::home:
            return 1;
        case key::end:
        case key::escape:
            return total;
        default:
            return choice;
    }
}

}  // namespace

// The hook leaves the key and the menu's escape as they are.
void MENUHELPHOOK(int& CH, int CHOICE, int& /*ESCAPED*/) {
    const common::GLOBALSREC record = GLOBALS();
    const int menu = record.CRNTMENU();
    const int item = help_item(CH, CHOICE, record.MENU(menu).TOTALPICKS);
    const common::FBATTRREC help = record.ATTR(common::HELP);
    toolkit::WRITEAT(1, help_row, help.FG, help.BG, record.MENUHELP(menu, item));
}

void SHOWMENU(toolkit::MENU_RECORD MENU, bool SAVEUNDERNEATH, int& CHOICE, int& ESCAPED) {
    int no_key = 0;
    int unused = 0;
    MENUHELPHOOK(no_key, CHOICE, unused);
    const common::FBATTRREC background = GLOBALS().ATTR(common::BACKGROUND);
    toolkit::CLEARTEXT(1, 2, 80, 24, background.FG, background.BG);
    toolkit::WRITECENTER(maker_row, background.FG, background.BG, maker_line);
    toolkit::DISPLAYMENU(MENU, SAVEUNDERNEATH, CHOICE, ESCAPED);
}

}  // namespace zarn::shell
