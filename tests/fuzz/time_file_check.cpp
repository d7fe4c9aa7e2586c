/*
 * Reads the bytes into a TimeTable, prints the schedule report from it and compares code, echo,
 * table and report with what the input's size and the table itself call for. check_time_file first
 * has check_pieces repeat the reading with the bytes split up, so that inputs too short for one
 * record are covered as well; those stop once their code is checked. For the rest, check_table
 * tests NELEMENTS, from which check_report then derives the expected line count.
 */
#include "tests/fuzz/time_file_check.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "common/pdttype.h"
#include "schedule/read_file.h"
#include "schedule/report.h"
#include "schedule/time_table.h"

namespace zarn::testing {

namespace {

using schedule::TimeTable;

constexpr std::size_t heading_lines = 13;
constexpr std::size_t heading_width = 137;
constexpr std::size_t block_lines = 7;
constexpr std::size_t block_width = 119;
constexpr std::string_view project = "Lake Orrin          ";
constexpr std::string_view file = "C:\\X\\FUZZ.TME";

std::vector<std::string> lines_of_report(const std::string& report,
                                         std::vector<std::string>& broken) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Moving at past each line end leaves it, after the loop, on the first character that no line
    // end closes, short of the size when the last line is left open. An empty report passes here
    // and is left to the line count in check_report.
    for (std::size_t end; (end = report.find(schedule::LINE_END, at)) != std::string::npos;
         at = end + schedule::LINE_END.size()) {
        lines.push_back(report.substr(at, end - at));
    }
    if (at != report.size()) broken.push_back("the report does not end with a line end");
    return lines;
}

void check_table(const TimeTable& table, std::vector<std::string>& broken) {
    int highest = 0;
    for (int day = 0; day < schedule::DAYSINWEEK; ++day) {
        const int filled = table.filled[day];
        if (filled < 0 || filled > schedule::MAXTIMEELEMENTS) {
            broken.push_back("day " + std::to_string(day) + " holds " + std::to_string(filled) +
                             " periods");
        }
        highest = std::max(highest, filled);
        // The bound keeps slot() within the day even when filled is too high: a count of 60 is
        // reported above, and 50 slots are looked at.
        for (int slot = 1; slot <= std::min(filled, schedule::MAXTIMEELEMENTS); ++slot) {
            if (table.slot(day, slot).NAME.size() > schedule::MAXNAME) {
                broken.push_back("a name of " + std::to_string(table.slot(day, slot).NAME.size()) +
                                 " characters");
            }
        }
    }
    // NELEMENTS must be the largest day count: days with 3 and 5 periods and none elsewhere call
    // for 5, which is also the number of blocks in the report.
    if (table.NELEMENTS != highest) {
        broken.push_back("NELEMENTS " + std::to_string(table.NELEMENTS) + ", highest slot " +
                         std::to_string(highest));
    }
    if (table.SURVEYYEAR.size() > 4) broken.push_back("a survey year of over 4 characters");
    if (table.SURVSITE.size() > 25) broken.push_back("a site of over 25 characters");
}

void check_report(const TimeTable& table, const std::string& report,
                  std::vector<std::string>& broken) {
    const std::vector<std::string> lines = lines_of_report(report, broken);
    // Two slots give 13 + 7 * 2 + 1 = 28 lines, the last one being the form feed's.
    const std::size_t expected =
        heading_lines + block_lines * static_cast<std::size_t>(table.NELEMENTS) + 1;
    // The later checks go by position, so a wrong count ends them here rather than blaming lines
    // that are merely shifted.
    if (lines.size() != expected) {
        broken.push_back("the report has " + std::to_string(lines.size()) + " lines, not " +
                         std::to_string(expected));
        return;
    }
    if (lines[0].size() != heading_width || lines[2].size() != heading_width) {
        broken.push_back("a centred heading line is not " + std::to_string(heading_width) +
                         " characters");
    }
    // Starts after the heading and leaves out the final form feed line. Index 19 gives (19 - 13) %
    // 7 = 6, the empty line that closes the first block.
    for (std::size_t i = heading_lines; i + 1 < lines.size(); ++i) {
        const bool empty_line = (i - heading_lines) % block_lines == block_lines - 1;
        const std::size_t width = empty_line ? 0 : block_width;
        if (lines[i].size() != width) {
            broken.push_back("block line " + std::to_string(i + 1) + " has " +
                             std::to_string(lines[i].size()) + " characters");
        }
    }
    if (lines.back() != std::string(1, schedule::LINEFEED)) {
        broken.push_back("the report does not end with the form feed");
    }
}

// The same bytes read again in pieces whose size the bytes choose (1 to
// 100, so that records lie across the pieces' ends) give the same echo,
// count and report as the reading in one piece.
void check_pieces(std::string_view bytes, int code, const std::vector<std::string>& echo,
                  const TimeTable& table, std::vector<std::string>& broken) {
    // The cast avoids a negative remainder where char is signed. A first byte of 255 gives 1 + 55
    // = 56; an empty input has no first byte and gets 1.
    const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 100;
    const auto pieces_table = std::make_unique<TimeTable>();
    std::vector<std::string> pieces_echo;
    schedule::TimeFileReader reader(*pieces_table,
                                    [&](std::string_view line) { pieces_echo.emplace_back(line); });
    for (std::size_t at = 0; at < bytes.size(); at += piece) reader.take(bytes.substr(at, piece));
    // finish comes after the last piece and before the comparisons, since a cut tail is known only
    // once the input has ended.
    if (reader.finish() != code) broken.push_back("another code in pieces");
    if (pieces_echo != echo) broken.push_back("another echo in pieces");
    if (pieces_table->not_reported != table.not_reported) {
        broken.push_back("another count not reported in pieces");
    }
    if (schedule::schedule_report(*pieces_table, project, file) !=
        schedule::schedule_report(table, project, file)) {
        broken.push_back("another report in pieces");
    }
}

}  // namespace

std::vector<std::string> check_time_file(std::string_view bytes) {
    std::vector<std::string> broken;
    const auto table = std::make_unique<TimeTable>();
    std::vector<std::string> echo;
    const int code = schedule::read_time_records(
        bytes, *table, [&](std::string_view line) { echo.emplace_back(line); });
    check_pieces(bytes, code, echo, *table, broken);
    const std::size_t records = bytes.size() / common::TMEREC_SIZE;
    // An input shorter than one record, an empty one included, must give code 100 and is not held
    // to the echo and report rules.
    if (records == 0) {
        if (code != 100) broken.push_back("no whole record, yet code " + std::to_string(code));
        return broken;
    }
    if (code != 0) broken.push_back("code " + std::to_string(code) + " for whole records");
    // A cut tail is one more line, and one more record not reported.
    const std::size_t cut = bytes.size() % common::TMEREC_SIZE == 0 ? 0 : 1;
    // Two whole records and half of a third call for 2 + 1 = 3 echo lines.
    if (echo.size() != records + cut) {
        broken.push_back(std::to_string(echo.size()) + " echo lines for " +
                         std::to_string(records) + " records and " + std::to_string(cut) + " cut");
    }
    if (cut == 1 && table->not_reported == 0) broken.push_back("a cut tail counted as reported");
    check_table(*table, broken);
    check_report(*table, schedule::schedule_report(*table, project, file), broken);
    return broken;
}

}  // namespace zarn::testing
