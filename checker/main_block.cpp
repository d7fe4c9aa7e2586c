#include "checker/main_block.h"

#include "checker/checker_globals.h"
#include "checker/file_names.h"
#include "checker/file_walk.h"
#include "checker/report.h"
#include "checker/survey_file.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "toolkit/files.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"

namespace zarn::checker {

namespace {

// The report file's name, asked until one can be taken: an empty answer is
// the default, and a default that cannot be taken means no report file.
// The file is created anew in the survey file's directory; when that fails
// the reason is shown and the report goes to the screen (and printer) only.
void ask_for_report_file() {
    Globals& g = globals();
    const std::string default_name = default_report_name();
    while (true) {
        std::string name =
            toolkit::READ_STRING(5, 14, 12, "Enter Output File Name: ", 0, default_name);
        if (name.empty()) name = default_name;
        if (const auto refusal = report_name_refusal(name)) {
            show_message(*refusal);
            if (name == default_name) return;
            continue;
        }
        g.OUTNAME = name;
        if (const int created = g.FIL.create(g.PATH + g.OUTNAME); created != 0) {
            common::report_file_code(created);
            return;
        }
        g.TODSK = true;
        return;
    }
}

}  // namespace

int run_kestrane(const std::vector<std::string>& words) {
    common::INITUSERINT3();
    toolkit::clear_screen();
    make_fresh_globals();
    Globals& g = globals();
    name_files(words.empty() ? std::string_view() : std::string_view(words.front()));
    toolkit::WRITEAT(5, 5, 7, 0, "Editing OKU 4835 data file: " + toolkit::FILE_NAME(g.INFILENAME));
    if (!toolkit::EXIST(g.INFILENAME)) {
        show_message("Error: file name passed to Kestrane ('" + g.INFILENAME + "') not found.  ");
        return 0;
    }
    // A file that is there but cannot be read is told before anything is
    // asked or written.
    if (const int opened = OPENINPUTFILE(g.INFILENAME); opened != 0) {
        tell_unreadable_survey(g.INFILENAME, opened);
        return opened;
    }
    CLOSEINPUTFILE();
    g.TOPRN = common::YES(5, 10, "Output to printer");
    if (common::YES(5, 12, "Output to file")) ask_for_report_file();
    return CHECKFILE(g.INFILENAME);
}

}  // namespace zarn::checker
