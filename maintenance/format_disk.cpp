// Choice 4, which the menu shell does not use: a diskette formatted by the
// operating system's formatter, "C:\DOS\FORMAT.COM", started as a child.
// Only the diskette drives A and B reach it.

#include <cstdint>
#include <string>

#include "common/drive_prompt.h"
#include "common/globals.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "maintenance/operations.h"
#include "platform/dos_exec.h"
#include "toolkit/screen.h"

namespace zarn::maintenance {

namespace {

constexpr const char* formatter = "C:\\DOS\\FORMAT.COM";

}  // namespace

void FORMAT() {
    char drive = ' ';
    if (common::GETDRIVE(drive)) FORMATFLOPPY(drive);
}

void FORMATFLOPPY(char DRIVE) {
    const common::FBATTRREC alert = common::GLOBALS->ATTR(common::ALERT);
    toolkit::WRITEAT(10, 16, alert.FG, alert.BG, "Note: you must use High-density disk for this");
    if (!common::YES(10, 17,
                     std::string("Are you sure you want to format disk in drive: ") + DRIVE)) {
        return;
    }
    if (!common::FLOPPYDRIVE(DRIVE)) {
        common::POPMESS(10, 17, alert.FG, alert.BG,
                        "Alert: Hard disk format not allowed.  Press ENTER to continue.  ", 40);
        return;
    }
    // The formatter's own exit code is not looked at; only a failed start is
    // reported.
    int exit_code = 0;
    const int started = dos::start_program(formatter, {std::string(1, DRIVE) + ":"}, exit_code);
    common::REPORTDOSERROR(static_cast<std::int16_t>(started));
}

}  // namespace zarn::maintenance
