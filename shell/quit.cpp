/*
 * Undoes screen and printer modes and leaves the batch file that the start command runs after a
 * clean exit.
 */
#include "shell/quit.h"

#include "shell/actions.h"
#include "shell/zstart_bat.h"
#include "toolkit/windows.h"

namespace zarn::shell {

void QUIT() {
    toolkit::RESET_STARTUP_MODE();
    write_zstart_for_exit();
    COMPRESSEDPRINT(false);
}

}  // namespace zarn::shell
