// The survey schedule report from tables made here, compared byte for byte:
// every line as the printer gets it, its end marked "|" (the report's lines
// end in CR LF; <FF> is the form feed).

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "schedule/report.h"
#include "schedule/time_table.h"
#include "tests/support/program_run.h"

namespace zarn::schedule {
namespace {

// The marked lines (after the literal's first line end) as the printer gets
// them.
std::string printed(std::string_view marked) {
    std::string bytes;
    // Dropping the first character removes the line end after the raw string's opening, which
    // would otherwise come out as an empty first line. The view must not be empty, as substr(1)
    // would throw.
    const std::vector<std::string> lines = testing::lines_of(std::string(marked.substr(1)));
    for (const std::string& line : lines) {
        // The marker is the last bar: block lines hold bars of their own, as in "5- 4| 5- 4  |",
        // and a search from the front would cut them there. Blanks before the marker stay and
        // count in the comparison.
        const std::string text = line.substr(0, line.rfind('|'));
        bytes += text == "<FF>" ? std::string(1, LINEFEED) : text;
        bytes += "\r\n";
    }
    return bytes;
}

// The times come in the order the report prints them, interviewer before computer, and are
// regrouped here: {8, 5}, {8, 6}, {12, 30}, {12, 31} gives ACTUAL 8:05 to 12:30 and SYSTEM 8:06 to
// 12:31. All four share a type, so swapped arguments still compile.
TIMESTAMP period(std::string name, common::MDY date, common::TIMETYPE start,
                 common::TIMETYPE system_start, common::TIMETYPE stop, common::TIMETYPE system_stop,
                 std::int16_t deleted, std::int16_t refused) {
    TIMESTAMP p;
    p.NAME = std::move(name);
    p.NUMDEL = deleted;
    p.NUMREF = refused;
    p.ACTUAL = {date, start, stop};
    p.SYSTEM = {date, system_start, system_stop};
    return p;
}

// Keeps the two counts in step with the slots: filled[day] is the day's highest slot, NELEMENTS
// the highest of any day. Taking the maximum lets slots be placed in any order. In the first test
// Sunday's slot 2 makes NELEMENTS 2 while filled[monday] stays 1, and the report has two blocks,
// the second blank under MON.
void place(TimeTable& table, int day, int slot, TIMESTAMP period) {
    table.slot(day, slot) = std::move(period);
    table.filled[day] = std::max(table.filled[day], slot);
    table.NELEMENTS = std::max<std::int16_t>(table.NELEMENTS, static_cast<std::int16_t>(slot));
}

// Day indexes start at Sunday, while the report's columns start at MON and end with SUN.
constexpr int sunday = 0;
constexpr int monday = 1;

// "Christabel Montgomery" has 21 characters for a column of 14, so 3 go at the front and 4 at the
// end, which leaves "istabel Montgo".
TEST(ScheduleReport, PrintsThePeriodsByDayInBlocksOfSixLines) {
    const auto table = std::make_unique<TimeTable>();
    table->SURVEYYEAR = "2026";
    table->SURVSITE = "North Shore";
    place(*table, monday, 1,
          period("Ann Berg", {5, 4, 2026}, {8, 5}, {8, 6}, {12, 30}, {12, 31}, 2, 1));
    // A name wider than its column shows its middle.
    place(*table, sunday, 1,
          period("Christabel Montgomery", {5, 10, 2026}, {14, 0}, {13, 58}, {17, 9}, {17, 7}, 12,
                 103));
    // Only Sunday at slot 2, a period without its closing: stopped at 0:00.
    place(*table, sunday, 2, period("Bo Lind", {5, 10, 2026}, {9, 7}, {9, 8}, {}, {}, 0, 0));

    const std::string expected = printed(R"(
                                                    SURVEY SCHEDULE REPORT     Survey Year: 2026                                         |
|
                                              Project: Lake Orrin       Site: North Shore      File Name: WEEK19                         |
|
|
                     The information provided in this report should be compared with the survey plan.|
                     It contains the date and time entered by each interviewer during the survey (labeled: Surv);|
                     followed by the date and time recorded by the computer system (labeled: Sys). In addition,|
                     the number of surveys deleted (DEL) and refused (REF) within each time period are summed.|
|
|
                          MON           TUES          WED           THU           FRI           SAT           SUN      |
|
                        Ann Berg                                                                         istabel Montgo|
                       Surv  Sys                                                                           Surv  Sys   |
           DATE        5- 4| 5- 4                                                                          5-10| 5-10  |
           START       8:05| 8:06                                                                         14:00|13:58  |
           STOP       12:30|12:31                                                                         17:09|17:07  |
           DEL/REF      2  :  1                                                                            12  : 103   |
|
                                                                                                            Bo Lind    |
                                                                                                           Surv  Sys   |
           DATE                                                                                            5-10| 5-10  |
           START                                                                                           9:07| 9:08  |
           STOP                                                                                            0:00| 0:00  |
           DEL/REF                                                                                          0  :  0    |
|
<FF>|
)");
    // Only WEEK19 is shown of this path: the directories, one of them padded with blanks, and the
    // extension are left out.
    EXPECT_EQ(schedule_report(*table, "Lake Orrin", "C:\\ZARN\\PROJ1   \\InpData\\WEEK19.TME"),
              expected);
}

// With no slot filled, no block follows the column headings. The upper heading lines are centred,
// so shorter texts move them: without the year's 4 characters the title starts 2 columns further
// right.
TEST(ScheduleReport, AnEmptyTableHasItsHeadingsAndTheFormFeed) {
    const auto table = std::make_unique<TimeTable>();
    const std::string expected = printed(R"(
                                                      SURVEY SCHEDULE REPORT     Survey Year:                                            |
|
                                                    Project: Lake Orrin       Site:       File Name: EMPTY                               |
|
|
                     The information provided in this report should be compared with the survey plan.|
                     It contains the date and time entered by each interviewer during the survey (labeled: Surv);|
                     followed by the date and time recorded by the computer system (labeled: Sys). In addition,|
                     the number of surveys deleted (DEL) and refused (REF) within each time period are summed.|
|
|
                          MON           TUES          WED           THU           FRI           SAT           SUN      |
|
<FF>|
)");
    EXPECT_EQ(schedule_report(*table, "Lake Orrin", "C:\\ZARN\\PROJ1\\InpData\\EMPTY.TME"),
              expected);
}

TEST(ScheduleReport, NumbersWiderThanTheirColumnsKeepEveryBlockLineAt119) {
    // As text, -32768 and 65535 are the longest values of their types, six and five characters.
    constexpr std::int16_t lowest = std::numeric_limits<std::int16_t>::min();
    constexpr std::uint16_t highest = std::numeric_limits<std::uint16_t>::max();
    const auto table = std::make_unique<TimeTable>();
    for (int day = 0; day < DAYSINWEEK; ++day) {
        place(*table, day, 1,
              period(std::string(MAXNAME, 'N'), {highest, highest, highest}, {lowest, lowest},
                     {lowest, lowest}, {lowest, lowest}, {lowest, lowest}, lowest, lowest));
    }
    const std::string report = schedule_report(*table, std::string(20, 'P'), "X.TME");
    std::vector<std::string> lines;
    // Each pass goes on two characters after the CR LF it found, so an empty line gives an empty
    // string, and text after the last line end is not collected.
    for (std::size_t at = 0, end; (end = report.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        lines.push_back(report.substr(at, end - at));
    }
    // Headings (13 lines), one block (six lines and an empty one), the form feed.
    ASSERT_EQ(lines.size(), 13U + 7U + 1U);
    // 11 blanks, a label of 10 and seven cells of 14 make 119 characters, so a label must come
    // padded to 10.
    const auto block_line = [](std::string_view label, std::string_view cell) {
        std::string line = "           " + std::string(label);
        for (int day = 0; day < DAYSINWEEK; ++day) line += cell;
        return line;
    };
    EXPECT_EQ(lines[13], block_line("          ", "NNNNNNNNNNNNNN"));
    EXPECT_EQ(lines[14], block_line("          ", "  Surv  Sys   "));
    // A number too wide keeps its first characters: 65535 becomes 655 in the 3 columns of the
    // first month and 65 in the 2 columns of the other parts.
    EXPECT_EQ(lines[15], block_line("DATE      ", "655-65|65-65  "));
    EXPECT_EQ(lines[16], block_line("START     ", "-32:-3|-3:-3  "));
    EXPECT_EQ(lines[17], block_line("STOP      ", "-32:-3|-3:-3  "));
    EXPECT_EQ(lines[18], block_line("DEL/REF   ", " -3276:-3276  "));
    for (std::size_t i = 13; i < 19; ++i) EXPECT_EQ(lines[i].size(), 119U) << lines[i];
    EXPECT_EQ(lines[19], "");
    EXPECT_EQ(lines[20], "\x0c");
}

TEST(ScheduleReport, ALineTakesNoMoreThan255Characters) {
    PRINTBUF buffer;
    INITBUF(buffer);
    TIMESTAMP period;
    period.NAME = "Ann Berg";
    // Ten blank cells end at 10 + 10 * 14 = 150 characters, so the limit is met among the printed
    // cells.
    for (int cell = 0; cell < 10; ++cell) PAD(buffer);
    for (int cell = 0; cell < 10; ++cell) PRINT(buffer, period);
    // 17 cells end at 248 characters, which leaves 7 for the eighth printed cell; the last two
    // find no room at all.
    for (const PrintLine& line : buffer) EXPECT_EQ(line.text().size(), PrintLine::MAXLENGTH);
    // The cell cut at the end keeps its first characters.
    EXPECT_EQ(buffer[1].text().substr(10 + 17 * CELLWIDTH), "  Surv ");
}

}  // namespace
}  // namespace zarn::schedule
