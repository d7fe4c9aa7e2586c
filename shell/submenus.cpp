#include "shell/submenus.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/utils.h"
#include "shell/actions.h"
#include "shell/format_action.h"
#include "shell/load_action.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"

namespace zarn::shell {

namespace {

using Action = void (*)();

// The actions of a menu's items in order; the item after the last is
// "Return to main menu".
constexpr Action report_actions[] = {DOVISITATIONREPORT, DOEDITSEASONAL, DOSEASONALSUMMARY,
                                     [] { DOLOAD(false); }};
constexpr Action load_actions[] = {[] { DOLOAD(true); }, DOMERGEPLIM, DOHALDRUN, DOCONVERTOLD};
constexpr Action entry_actions[] = {DORUNPLIM, DOTEXTEDIT};
constexpr Action edit_actions[] = {DOKESTRANE, DOTEXTEDIT};
constexpr Action setup_actions[] = {[] { start_setup(1); }, [] { start_setup(2); },
                                    [] { start_setup(3); }, [] { start_setup(4); },
                                    [] { start_setup(5); }};
constexpr Action maintenance_actions[] = {[] { start_tollamy(1); }, [] { start_tollamy(2); },
                                          [] { start_tollamy(3); }, DOFORMAT,
                                          [] { start_tollamy(5); }};

// Shows the menu until it is left with Esc or its last item, carrying out
// every other pick. The bar stays on the item last used, and the status line
// and menu are drawn anew from the shared record on every pass, so what a
// child changed there shows at once.
void run_submenu(int menu_number, std::span<const Action> actions) {
    int choice = 1;
    for (;;) {
        GLOBALS().set_CRNTMENU(static_cast<std::int16_t>(menu_number));
        SHOWSTATUS();
        int escaped = 0;
        SHOWMENU(GLOBALS().MENU(menu_number), true, choice, escaped);
        if (escaped == 1 || choice < 1 || choice > static_cast<int>(actions.size())) return;
        actions[static_cast<std::size_t>(choice - 1)]();
    }
}

}  // namespace

void DOREPORTMENU() { run_submenu(common::REPORTMENU, report_actions); }
void DOLOADMENU() { run_submenu(common::LOADMENU, load_actions); }
void DOENTRYMENU() { run_submenu(common::ENTRYMENU, entry_actions); }
void DOEDITMENU() { run_submenu(common::EDITMENU, edit_actions); }
void DOSETUPMENU() { run_submenu(common::SETUPMENU, setup_actions); }
void DOMAINTENANCEMENU() { run_submenu(common::MAINTENANCEMENU, maintenance_actions); }

}  // namespace zarn::shell
