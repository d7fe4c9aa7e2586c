#include "shell/main_menu.h"

#include <cstdint>

#include "common/globals.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "shell/current_project_read.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "shell/submenus.h"

namespace zarn::shell {

namespace {

// The items of the main menu.
enum MainItem : int {
    report_item = 1,
    load_item = 2,
    edit_item = 3,
    entry_item = 4,
    setup_item = 5,
    maintenance_item = 6,
    exit_item = 7,
};

void open_submenu(int item) {
    switch (item) {
        case report_item:
            DOREPORTMENU();
            break;
        case load_item:
            DOLOADMENU();
            break;
        case edit_item:
            DOEDITMENU();
            break;
        case entry_item:
            DOENTRYMENU();
            break;
        case setup_item:
            DOSETUPMENU();
            break;
        case maintenance_item:
            DOMAINTENANCEMENU();
            break;
        default:
            break;
    }
}

// Where the refusal scrolls: column, row and width of its field's box.
constexpr std::uint16_t message_column = 10;
constexpr std::uint16_t message_row = 15;
constexpr std::uint16_t message_width = 60;

void refuse_without_project() {
    const common::FBATTRREC alert = GLOBALS().ATTR(common::ALERT);
    common::POPMESS(message_column, message_row, alert.FG, alert.BG, no_project_message,
                    message_width);
}

}  // namespace

void DOMAINMENU() {
    // Kept across passes: back from a sub-menu, the bar stands on its item.
    int choice = report_item;
    for (;;) {
        GLOBALS().set_CRNTMENU(common::MAINMENU);
        SHOWSTATUS();
        // The main menu does not allow Esc, so its escape result says nothing.
        int escaped = 0;
        SHOWMENU(GLOBALS().MENU(common::MAINMENU), false, choice, escaped);
        if (choice == exit_item) return;
        // Read anew at every pick: Setup may have chosen or removed a project.
        if (project_is_current(GLOBALS().CRNTPROJ()) || choice == setup_item) {
            open_submenu(choice);
        } else {
            refuse_without_project();
        }
    }
}

}  // namespace zarn::shell
