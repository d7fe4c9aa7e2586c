#pragma once
// The load-factor analysis action: a survey data set picked in the input
// directory goes to the outside analysis program "load.exe", and the report
// programs then run on what it wrote.

namespace zarn::shell {

// LOADLFA true: a load-factor analysis file ("*.lfa", Data Analysis menu),
// tested printer, backed up to a diskette first, then the summary report and,
// on request, the detailed report. False: a mainframe report file ("*.mfr",
// Visitation Report menu), no backup, then the season, area and site review.
void DOLOAD(bool LOADLFA);

}  // namespace zarn::shell
