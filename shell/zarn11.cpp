// Zarn, the menu shell: the system's entry point. The start command runs it
// in the system directory; it ends with exit code 0 through Exit, or through
// a hand-off to "ZSTART.BAT" from one of its sub-menus. It holds the system
// directory for its run, or works under the hold of the start command that
// ran it (system_hold.h).

#include "common/userint3.h"
#include "platform/system_hold.h"
#include "shell/initialize.h"
#include "shell/main_menu.h"
#include "shell/quit.h"

int main() {
    zarn::platform::hold_system_directory();
    zarn::common::INITUSERINT3();
    zarn::shell::INITIALIZE();
    zarn::shell::DOMAINMENU();
    zarn::shell::QUIT();
    return 0;
}
