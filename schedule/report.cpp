#include "schedule/report.h"

#include <cstdint>

#include "common/userint3.h"
#include "platform/printer.h"
#include "schedule/read_file.h"
#include "toolkit/files.h"
#include "toolkit/strings.h"

namespace zarn::schedule {

namespace {

using toolkit::INT_TO_STR;
using toolkit::PADCENTER;
using toolkit::PADLEFT;
using toolkit::PADRIGHT;

// The days' columns from Monday to Sunday, with their captions.
constexpr std::array<int, DAYSINWEEK> column_days = {1, 2, 3, 4, 5, 6, 0};
constexpr std::array<std::string_view, DAYSINWEEK> column_captions = {"MON", "TUES", "WED", "THU",
                                                                      "FRI", "SAT",  "SUN"};

constexpr std::array<std::string_view, 4> explanation = {
    "The information provided in this report should be compared with the survey plan.",
    "It contains the date and time entered by each interviewer during the survey (labeled: Surv);",
    "followed by the date and time recorded by the computer system (labeled: Sys). In addition,",
    "the number of surveys deleted (DEL) and refused (REF) within each time period are summed.",
};

// The report's blocks for the most slots a table can hold, and its headings.
constexpr std::size_t block_bytes =
    6 * (LMARGIN.size() + LEFTMARGIN + DAYSINWEEK * CELLWIDTH + 2) + 2;
constexpr std::size_t heading_bytes = 2048;

void end_line(std::string& report) { report += LINE_END; }

std::string month_and_day(const common::MDY& date, int month_width) {
    return PADRIGHT(INT_TO_STR(date.MON), month_width) + "-" + PADRIGHT(INT_TO_STR(date.DAY), 2);
}

std::string hour_and_minutes(const common::TIMETYPE& time, int hour_width) {
    return PADRIGHT(INT_TO_STR(time.HOUR), hour_width) + ":" +
           ZEROFILL(PADRIGHT(INT_TO_STR(time.MIN), 2));
}

}  // namespace

void INITBUF(PRINTBUF& buffer) {
    buffer[0] = common::SPACE(LEFTMARGIN);
    buffer[1] = common::SPACE(LEFTMARGIN);
    buffer[2] = PADLEFT("DATE", LEFTMARGIN);
    buffer[3] = PADLEFT("START", LEFTMARGIN);
    buffer[4] = PADLEFT("STOP", LEFTMARGIN);
    buffer[5] = PADLEFT("DEL/REF", LEFTMARGIN);
}

void PRINT(PRINTBUF& buffer, const TIMESTAMP& TELEMENT) {
    const DATETIME& actual = TELEMENT.ACTUAL;
    const DATETIME& system = TELEMENT.SYSTEM;
    buffer[0] += PADCENTER(TELEMENT.NAME, CELLWIDTH);
    buffer[1] += "  Surv  Sys   ";
    buffer[2] += month_and_day(actual.DATE, 3) + "|" + month_and_day(system.DATE, 2) + "  ";
    buffer[3] += hour_and_minutes(actual.START, 3) + "|" + hour_and_minutes(system.START, 2) + "  ";
    buffer[4] += hour_and_minutes(actual.STOP, 3) + "|" + hour_and_minutes(system.STOP, 2) + "  ";
    buffer[5] += " " + PADCENTER(INT_TO_STR(TELEMENT.NUMDEL), 5) + ":" +
                 PADCENTER(INT_TO_STR(TELEMENT.NUMREF), 5) + "  ";
}

void PAD(PRINTBUF& buffer) {
    for (std::string& line : buffer) line += common::SPACE(CELLWIDTH);
}

void PRINTLINES(PRINTBUF& buffer, std::string& report) {
    for (const std::string& line : buffer) {
        report += LMARGIN;
        report += line;
        end_line(report);
    }
    end_line(report);
    INITBUF(buffer);
}

void PRINTHEADINGS(std::string& report, const TimeTable& table, std::string_view PROJNAME,
                   std::string_view FNAME) {
    const std::string indent = common::SPACE(LEFTMARGIN);
    report += LMARGIN;
    report += PADCENTER("SURVEY SCHEDULE REPORT     Survey Year: " + table.SURVEYYEAR, LINEWIDTH);
    end_line(report);
    end_line(report);
    report += LMARGIN;
    report +=
        PADCENTER(indent + "Project: " + std::string(PROJNAME) + "       Site: " + table.SURVSITE +
                      "      File Name: " + toolkit::FILE_NAME(FNAME),
                  LINEWIDTH);
    end_line(report);
    end_line(report);
    end_line(report);
    for (const std::string_view text : explanation) {
        report += LMARGIN;
        report += indent;
        report += text;
        end_line(report);
    }
    end_line(report);
    end_line(report);
    report += LMARGIN;
    report += indent;
    for (const std::string_view caption : column_captions) {
        report += PADCENTER(caption, CELLWIDTH);
    }
    end_line(report);
    end_line(report);
}

std::string schedule_report(const TimeTable& table, std::string_view PROJNAME,
                            std::string_view FNAME) {
    std::string report;
    report.reserve(heading_bytes + block_bytes * static_cast<std::size_t>(table.NELEMENTS));
    PRINTBUF buffer;
    INITBUF(buffer);
    PRINTHEADINGS(report, table, PROJNAME, FNAME);
    for (int slot = 1; slot <= table.NELEMENTS; ++slot) {
        for (const int day : column_days) {
            if (table.holds(day, slot)) {
                PRINT(buffer, table.slot(day, slot));
            } else {
                PAD(buffer);
            }
        }
        PRINTLINES(buffer, report);
    }
    report += LINEFEED;
    end_line(report);
    return report;
}

int PRINTREPORT(const TimeTable& table, std::string_view PROJNAME, std::string_view FNAME) {
    echo_on_console("Printing...");
    return dos::printer_write(schedule_report(table, PROJNAME, FNAME));
}

}  // namespace zarn::schedule
