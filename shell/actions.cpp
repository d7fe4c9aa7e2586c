#include "shell/actions.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/globals.h"
#include "common/project_paths.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/printer.h"
#include "platform/runtime_error.h"
#include "shell/menus.h"
#include "shell/program_start.h"
#include "shell/shell_state.h"
#include "shell/zstart_bat.h"
#include "toolkit/directory_picker.h"
#include "toolkit/files.h"
#include "toolkit/windows.h"

namespace zarn::shell {

namespace {

void report(int start_code) { common::REPORTDOSERROR(static_cast<std::int16_t>(start_code)); }

// A directory change the shell does not test: a failure ends the program.
void change_directory_or_end(const std::string& path) {
    if (const int changed = dos::change_directory(path); changed != dos::code::success) {
        platform::runtime_error_end(changed);
    }
}

}  // namespace

bool PRINTEROK() {
    if (toolkit::PRINTER_READY()) return true;
    const common::FBATTRREC alert = GLOBALS().ATTR(common::ALERT);
    common::POPMESS(20, 10, alert.FG, alert.BG,
                    std::string("Printer not ready.  ") + std::string(common::CONTINUE), 40);
    return false;
}

void COMPRESSEDPRINT(bool TURNON) {
    if (!toolkit::PRINTER_READY()) return;
    const common::PRINTINFO printer = GLOBALS().CRNTPRINTER();
    const std::string& control = TURNON ? printer.COMPRESSEDON : printer.COMPRESSEDOFF;
    // A write that fails after the ready test is not looked at: the printer
    // test before each report is where the user hears of a printer.
    if (!control.empty()) dos::printer_write(control);
}

std::string INPUTPATH() { return common::project_path(GLOBALS().CRNTPROJ(), common::INPUTDATADIR); }

void DOVISITATIONREPORT() {
    CLEAR();
    if (!PRINTEROK()) return;
    COMPRESSEDPRINT(true);
    write_zstart_for_report();
    toolkit::ONCURSOR();
    // The report runs from the batch file once the shell has gone: the video
    // mode stays as it is and compressed print stays on for it.
    std::exit(0);
}

void DOEDITSEASONAL() {
    CLEAR();
    toolkit::ONCURSOR();
    COMPRESSEDPRINT(false);
    const int started = start_child("bivrant.exe", {});
    toolkit::OFFCURSOR();
    report(started);
    CLEAR();
}

void DOSEASONALSUMMARY() {
    if (!PRINTEROK()) return;
    COMPRESSEDPRINT(true);
    const int started = start_child("Summary.exe", {});
    toolkit::OFFCURSOR();
    report(started);
    CLEAR();
}

void DOMERGEPLIM() {
    CLEAR();
    // The merge program tells the user of its own troubles; a failed start
    // is not reported either.
    start_own_program("brisken.exe", with_location({}));
    CLEAR();
}

void DOHALDRUN() {
    CLEAR();
    if (PRINTEROK()) {
        COMPRESSEDPRINT(true);
        start_own_program("haldrun.exe", with_location({}));
        COMPRESSEDPRINT(false);
    }
    CLEAR();
}

void DOCONVERTOLD() {
    CLEAR();
    const int started = start_child("convert.exe", with_location({}));
    toolkit::OFFCURSOR();
    report(started);
    CLEAR();
}

void DORUNPLIM() {
    CLEAR();
    const int started = start_child("plim.exe", with_location({INPUTPATH()}));
    report(started);
    CLEAR();
}

void DOKESTRANE() {
    toolkit::DTTT.ALLOWCD = false;
    toolkit::DTTT.ALLOWINPUT = false;
    int escaped = 0;
    const std::string survey_file = toolkit::DISPLAY_DIRECTORY(INPUTPATH() + "\\*.OKU", escaped);
    if (escaped != 0) return;
    toolkit::ONCURSOR();
    COMPRESSEDPRINT(false);
    const int started = start_own_program("Kestrane.exe", with_location({survey_file}));
    toolkit::OFFCURSOR();
    report(started);
    CLEAR();
}

void DOTEXTEDIT() {
    std::string remembered;
    if (const int got = dos::get_current_directory(0, remembered); got != dos::code::success) {
        platform::runtime_error_end(got);
    }
    change_directory_or_end(INPUTPATH());
    toolkit::ONCURSOR();
    // The editor lies in the system directory, two levels up from the
    // project's input directory.
    const int started = start_child("..\\..\\KELBIT.com", {});
    toolkit::OFFCURSOR();
    report(started);
    change_directory_or_end(remembered);
    CLEAR();
}

void start_setup(int item) {
    toolkit::ONCURSOR();
    COMPRESSEDPRINT(false);
    const int started = start_own_program("Setup.exe", with_location({std::to_string(item)}));
    toolkit::OFFCURSOR();
    report(started);
}

void start_tollamy(int item) {
    toolkit::ONCURSOR();
    const int started = start_own_program("tollamy.exe", with_location({std::to_string(item)}));
    toolkit::OFFCURSOR();
    report(started);
}

}  // namespace zarn::shell
