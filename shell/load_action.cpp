#include "shell/load_action.h"

#include <cstdint>
#include <string>

#include "common/drive_prompt.h"
#include "common/globals.h"
#include "common/reporters.h"
#include "common/safe_copy.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "platform/dos_file.h"
#include "platform/drives.h"
#include "platform/presenter.h"
#include "shell/actions.h"
#include "shell/menus.h"
#include "shell/program_start.h"
#include "shell/shell_state.h"
#include "toolkit/directory_picker.h"
#include "toolkit/files.h"
#include "toolkit/read_field.h"
#include "toolkit/windows.h"

namespace zarn::shell {

namespace {

void report(int start_code) { common::REPORTDOSERROR(static_cast<std::int16_t>(start_code)); }

// Copies the picked file to the root of the drive the user named, under its
// own name; the copy's result (toolkit::copy_result). Only a drive of the
// installation is written: any other entry (an unmapped letter, a blank, a
// character that is no letter) fails as a target that cannot be created,
// without touching the host.
int back_up(const std::string& selected_file, const std::string& drive_entry) {
    if (drive_entry.size() != 1 || !dos::drives().drive_is_mapped(drive_entry.front())) {
        return toolkit::copy_result::target_not_created;
    }
    const std::string destination = drive_entry + ":\\" + toolkit::FILE_NAME(selected_file) + "." +
                                    toolkit::FILE_EXT(selected_file);
    // Half a file on the diskette would pass for a backup: the copy takes
    // the name only once whole, and what a cut-off one left goes first.
    dos::remove_stale_temporaries(drive_entry + ":\\");
    return common::copy_to_diskette(selected_file, destination);
}

}  // namespace

void DOLOAD(bool LOADLFA) {
    CLEAR();
    if (LOADLFA && !PRINTEROK()) return;

    toolkit::DTTT.ALLOWCD = false;
    toolkit::DTTT.ALLOWINPUT = false;
    int escaped = 0;
    const std::string selected_file =
        toolkit::DISPLAY_DIRECTORY(INPUTPATH() + "\\" + (LOADLFA ? "*.lfa" : "*.mfr"), escaped);
    if (escaped != 0) {
        CLEAR();
        return;
    }

    // From here on every input prompt of the run is in the alert colours.
    const common::FBATTRREC alert = GLOBALS().ATTR(common::ALERT);
    toolkit::RTTT.FCOL = alert.FG;
    toolkit::RTTT.BCOL = alert.BG;

    if (LOADLFA) {
        toolkit::RTTT.ENDKEYS = {platform::key::enter, platform::key::escape};
        const std::string drive_entry =
            common::read_drive_entry(20, 15, "Backup to disk in drive ", 1, "A", true);
        if (toolkit::R_CHAR == platform::key::escape) {
            CLEAR();
            return;
        }
        if (back_up(selected_file, drive_entry) != toolkit::copy_result::done) {
            common::POPMESS(10, 10, alert.FG, alert.BG,
                            "There was an error writing drive " + drive_entry +
                                ":.  Please correct the problem and try it again.  ",
                            50);
            CLEAR();
            return;
        }
    }

    // A failed start of the analysis is reported, and the reports run all
    // the same.
    toolkit::ONCURSOR();
    report(start_child("load.exe", with_location({selected_file})));
    toolkit::OFFCURSOR();

    int started = 0;
    if (LOADLFA) {
        COMPRESSEDPRINT(false);
        started = start_child("Skarnel.exe", {});
    } else {
        COMPRESSEDPRINT(true);
        started = start_child("Summary.exe", {});
        COMPRESSEDPRINT(false);
    }
    toolkit::OFFCURSOR();
    report(started);

    if (LOADLFA && common::YES(10, 10, "Would you like to print a detailed load-factors report")) {
        COMPRESSEDPRINT(true);
        started = start_child("Dastrel.exe", {});
        COMPRESSEDPRINT(false);
        toolkit::OFFCURSOR();
        report(started);
    }
    CLEAR();
}

}  // namespace zarn::shell
