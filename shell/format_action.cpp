/*
 * Formats no disk itself: it asks for a drive, turns away one that is not a floppy, wants a yes,
 * then leaves the job to a batch file and ends the shell.
 */
#include "shell/format_action.h"

#include <cstdlib>
#include <string>

#include "common/drive_prompt.h"
#include "common/globals.h"
#include "common/userint3.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/zstart_bat.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::shell {

void DOFORMAT() {
    CLEAR();
    char drive = ' ';
    if (!common::GETDRIVE(drive)) {
        CLEAR();
        return;
    }
    const common::FBATTRREC alert = GLOBALS().ATTR(common::ALERT);
    if (!common::FLOPPYDRIVE(drive)) {
        common::POPMESS(10, 17, alert.FG, alert.BG,
                        "Alert: Hard disk format not allowed.  Press ENTER to continue.  ", 40);
        CLEAR();
        return;
    }
    toolkit::WRITEAT(10, 16, alert.FG, alert.BG, "Note: you must use High-density disk for this");
    // The last way back: any answer but yes returns before the batch file is written.
    if (!common::YES(10, 15,
                     std::string("Are you sure you want to format the disk in drive ") + drive)) {
        CLEAR();
        return;
    }
    // Has to come before the exit, as the batch file takes over once the shell has gone.
    write_zstart_for_format(drive);
    // The formatter writes to a plain console: the screen is left cleared in
    // the console's own colours, white on black.
    toolkit::clear_screen();
    toolkit::ONCURSOR();
    std::exit(0);
}

}  // namespace zarn::shell
