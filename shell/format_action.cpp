#include "shell/format_action.h"

#include <cstdlib>
#include <string>

#include "common/globals.h"
#include "common/userint3.h"
#include "platform/presenter.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/zstart_bat.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::shell {

bool GETDRIVE(char& DRIVE) {
    // The prompt's colours and end keys are whatever the run has set so far
    // (the analysis action sets them).
    std::string entry = " ";
    for (;;) {
        entry = toolkit::READ_STRING(20, 13, 1, "Drive: ", 1, entry);
        if (toolkit::R_CHAR == platform::key::escape) return false;
        const std::string letter = toolkit::UPPER(toolkit::FIRST(1, entry));
        if (!letter.empty() && letter.front() >= 'A' && letter.front() <= 'F') {
            DRIVE = letter.front();
            return true;
        }
    }
}

bool FLOPPYDRIVE(char DRIVE) {
    const char letter = toolkit::UPPER(std::string(1, DRIVE)).front();
    return letter == 'A' || letter == 'B';
}

void DOFORMAT() {
    CLEAR();
    char drive = ' ';
    if (!GETDRIVE(drive)) {
        CLEAR();
        return;
    }
    const common::FBATTRREC alert = GLOBALS().ATTR(common::ALERT);
    if (!FLOPPYDRIVE(drive)) {
        common::POPMESS(10, 17, alert.FG, alert.BG,
                        "Alert: Hard disk format not allowed.  Press ENTER to continue.  ", 40);
        CLEAR();
        return;
    }
    toolkit::WRITEAT(10, 16, alert.FG, alert.BG, "Note: you must use High-density disk for this");
    if (!common::YES(10, 15,
                     std::string("Are you sure you want to format the disk in drive ") + drive)) {
        CLEAR();
        return;
    }
    write_zstart_for_format(drive);
    // The formatter writes to a plain console: the screen is left cleared in
    // the console's own colours, white on black.
    toolkit::clear_screen();
    toolkit::ONCURSOR();
    std::exit(0);
}

}  // namespace zarn::shell
