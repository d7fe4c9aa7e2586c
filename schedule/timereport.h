#pragma once
// Haldrun's work on the survey time file the user picked.

#include <string_view>

namespace zarn::schedule {

// Reads the time file FNAME with its echo on the screen, prints its survey
// schedule report for the project PROJNAME, and only once the printer has
// taken the report erases the file ("Deleting file ..."). A file with a
// record that found no place in the report (a cut-short last record among
// them) is kept ("Keeping file ...") so that nothing of it is lost, and a
// message that waits for a key tells how many records the report lacks and
// that the file is kept. 0, or the code of the step that failed (the
// open or read of the file, 100 for a file without a whole record, the
// printer's 160, the erase); the file is then left as it was.
int TIMEREPORT(std::string_view FNAME, std::string_view PROJNAME);

}  // namespace zarn::schedule
