// Zarn, the menu shell: the system's entry point. The start command runs it
// in the system directory; it ends with exit code 0 through Exit, or through
// a hand-off to "ZSTART.BAT" from one of its sub-menus.

#include "common/userint3.h"
#include "shell/initialize.h"
#include "shell/main_menu.h"
#include "shell/quit.h"

int main() {
    zarn::common::INITUSERINT3();
    zarn::shell::INITIALIZE();
    zarn::shell::DOMAINMENU();
    zarn::shell::QUIT();
    return 0;
}
