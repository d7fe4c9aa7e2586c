#pragma once
// The survey schedule report: the table of survey periods printed by slot,
// one column a day from Monday to Sunday, as plain text for the printer.

#include <array>
#include <string>
#include <string_view>

#include "schedule/print_line.h"
#include "schedule/time_table.h"

namespace zarn::schedule {

// The margin every heading and block line starts with.
inline constexpr std::string_view LMARGIN = "           ";
// The indent of the heading texts, the width of a block's label column.
inline constexpr int LEFTMARGIN = 10;
// The width the heading lines are centred in.
inline constexpr int LINEWIDTH = 126;
// A day's column in a block.
inline constexpr int CELLWIDTH = 14;
// The form feed that ends the report.
inline constexpr char LINEFEED = '\x0c';
inline constexpr std::string_view LINE_END = "\r\n";

// The six lines of the block being built: names, the "Surv"/"Sys" captions,
// dates, start times, stop times, the deleted and refused counts.
using PRINTBUF = std::array<PrintLine, 6>;

// Starts the six lines with their labels.
void INITBUF(PRINTBUF& buffer);
// Appends one period's cell to each line.
void PRINT(PRINTBUF& buffer, const TIMESTAMP& TELEMENT);
// Appends an empty cell to each line.
void PAD(PRINTBUF& buffer);
// Appends the six lines, each after LMARGIN, and an empty line to the
// report, and starts the lines again.
void PRINTLINES(PRINTBUF& buffer, std::string& report);
// Appends the heading block: the survey year, the project, site and file,
// the explanation and the days' captions.
void PRINTHEADINGS(std::string& report, const TimeTable& table, std::string_view PROJNAME,
                   std::string_view FNAME);

// The whole report of the table: the headings, a block for every slot
// number from 1 to NELEMENTS, the form feed. Lines end in CR LF.
std::string schedule_report(const TimeTable& table, std::string_view PROJNAME,
                            std::string_view FNAME);

// Shows "Printing..." on the screen and sends the report to the printer in
// one write. 0, or the printer's code (160 when it fails).
int PRINTREPORT(const TimeTable& table, std::string_view PROJNAME, std::string_view FNAME);

}  // namespace zarn::schedule
