#include "checker/file_walk.h"

#include <string>

#include "checker/checker_globals.h"
#include "checker/data_rules.h"
#include "checker/file_names.h"
#include "checker/header_rules.h"
#include "checker/report.h"
#include "checker/survey_file.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "platform/dos_file.h"
#include "platform/presenter.h"
#include "toolkit/screen.h"

namespace zarn::checker {

namespace {

// Checks the data lines of a block under its header, up to its end-of-block
// line (counted, not checked). True when the file ended first: a
// structural fault, with no message of its own.
bool check_block(const HEADERREC& header, DATAREC& line) {
    Globals& g = globals();
    if (g.INFILE.at_end()) return true;
    GETDATA(line);
    ++g.LINECOUNT;
    while (line.PRWULK != end_of_block_wulk) {
        CHECKDATA(header, line);
        if (g.INFILE.at_end()) return true;
        GETDATA(line);
        ++g.LINECOUNT;
    }
    return false;
}

// Reads the next header; true when it is the terminator header.
bool read_header(HEADERREC& header) {
    GETHEADER(header);
    ++globals().LINECOUNT;
    return header.PRWULK == terminator_wulk;
}

// Walks the open survey file; true when it ended by a structural fault.
bool walk() {
    Globals& g = globals();
    DATAREC DATALINE;
    bool DONE = g.INFILE.at_end();
    bool FATALERRORS = false;
    while (!DONE && !FATALERRORS) {
        DONE = read_header(g.HEADERLINE);
        g.SIZE = g.LINECOUNT;
        if (DONE) break;
        PRINTHEADERINFO(g.HEADERLINE);
        PRINTLINE(LINEST);
        FATALERRORS = check_block(g.HEADERLINE, DATALINE);
        // A Holiday block stands alone: the next line is again a first
        // header.
        if (FATALERRORS || g.HEADERLINE.SEASON == holiday_season) continue;
        // The file may end after a first block.
        DONE = g.INFILE.at_end();
        if (DONE) break;
        DONE = read_header(g.HEADERLINE2);
        if (DONE) break;
        PRINTHEADERINFO(g.HEADERLINE2);
        CHECKHEADER();
        PRINTLINE(LINEST);
        FATALERRORS = check_block(g.HEADERLINE2, DATALINE);
    }
    return FATALERRORS;
}

// Gives the survey file its converted name, which never replaces a file:
// when that cannot be done, the report says so after the verdict. True
// when the file has its converted name (or had it already).
bool rename_survey_file() {
    const Globals& g = globals();
    if (same_file(g.INFILENAME, g.ENDFILENAME)) return true;
    const int renamed = dos::rename_file(g.INFILENAME, g.ENDFILENAME);
    if (renamed == 0) return true;
    std::uint8_t attributes = 0;
    const bool exists = dos::get_attributes(g.ENDFILENAME, attributes) == 0;
    const std::string reason =
        exists ? " already exists"
               : " (" + common::result_code_text(static_cast<std::int16_t>(renamed)) + ")";
    PRINTLINE("    File not renamed: " + g.ENDFILENAME + reason);
    common::SBEEP();
    return false;
}

// The verdict's lines, and the rename of a file that passed. The renamed
// file goes to the converter, so its report is whole on the disk first: a
// report that cannot be written ends the program before the rename. False
// when a file that passed could not be renamed.
bool verdict() {
    if (!globals().FILEERROR) {
        PRINTLINE("");
        PRINTLINE("    No Errors Found");
        sync_report_file();
        return rename_survey_file();
    }
    common::SBEEP();
    PRINTLINE("");
    PRINTLINE("    Fatal Error Found: file not converted");
    return true;
}

}  // namespace

void tell_unreadable_survey(std::string_view file_name, int code) {
    const std::string message =
        "Error: the survey file ('" + std::string(file_name) +
        "') cannot be read: " + common::result_code_text(static_cast<std::int16_t>(code)) + ".  ";
    show_message(message);
}

int CHECKFILE(std::string_view DATAFILENAME) {
    Globals& g = globals();
    toolkit::clear_screen();
    g.LINECOUNT = 0;
    g.DBLMESS = false;
    g.CARETSTR = CARETST;
    toolkit::write_console("processing load data, please wait...");
    platform::presenter().show();
    if (const int opened = OPENINPUTFILE(DATAFILENAME); opened != 0) {
        tell_unreadable_survey(DATAFILENAME, opened);
        return opened;
    }
    toolkit::clear_screen();
    const bool FATALERRORS = walk();
    CLOSEINPUTFILE();
    if (FATALERRORS) g.FILEERROR = true;
    const bool renamed_as_due = verdict();
    if (g.TOPRN) {
        // The last page's footer.
        g.LINEPOS = PAGELEN + 1;
        PRINTLINE("");
    }
    // A report seen on the screen alone, and the line of a failed rename,
    // would be gone with the program: they stay until the user has read them.
    const bool on_the_screen_alone = !g.TOPRN && !g.TODSK;
    close_report_file();
    if (on_the_screen_alone || !renamed_as_due) {
        hold_report_screen();
    } else {
        g.SCREEN.draw();
    }
    return 0;
}

}  // namespace zarn::checker
