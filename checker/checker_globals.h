#pragma once
// The checker's state, all in one record: the survey file and its last
// lines, where the report goes and how far it has come, the findings so far
// and the program's file names. A test makes it fresh with
// make_fresh_globals().

#include <cstdint>
#include <string>

#include "checker/report.h"
#include "checker/report_file.h"
#include "checker/screen_log.h"
#include "checker/survey_input.h"
#include "checker/survey_records.h"

namespace zarn::checker {

struct Globals {
    // The survey file.
    SurveyInput INFILE;
    SETSTRING GLOBALTEXT;   // columns 1-76 of the line read last
    HEADERREC HEADERLINE;   // the first header of the current pair
    HEADERREC HEADERLINE2;  // the second

    // The report.
    bool TOPRN = false;  // also to the printer
    bool TODSK = false;  // also to the report file FIL
    ReportFile FIL;
    std::int32_t LINEPOS = 1;  // the printer line of the next line on its page
    std::int32_t PAGENUM = 1;
    SETSTRING CARETSTR = CARETST;  // the ruler of the finding being built
    bool DATAERROR = false;        // the line being checked has a finding
    bool FILEERROR = false;        // an error or a structural fault in the file
    bool DBLMESS = false;          // pair findings: blocks show the first header
    // Lines read so far (the current line's number), and the line number of
    // the current pair's first header. 32 bits: a survey file may have more
    // than 32767 lines.
    std::int32_t LINECOUNT = 0;
    std::int32_t SIZE = 0;

    // The program's file names.
    std::string INFILENAME;   // the survey file, as given
    std::string PATH;         // its directory, without a drive
    std::string ENDFILENAME;  // the name it gets once it has passed
    std::string OUTNAME;      // the report file's name, as confirmed

    // The report's lines on their way to the screen.
    ScreenLog SCREEN;
};

// The one record of the program. Reached on every column of every line, so
// it is a plain object rather than one made on first use; nothing reaches it
// before main.
extern Globals the_globals;
inline Globals& globals() { return the_globals; }
// Closes the files and puts every field back to its start value.
void make_fresh_globals();

}  // namespace zarn::checker
