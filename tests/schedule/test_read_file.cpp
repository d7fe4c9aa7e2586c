// The reading of a survey time file into the table of periods, from bytes
// written by the test's own builder: the table and the echo, line by line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "schedule/read_file.h"
#include "schedule/time_table.h"
#include "tests/schedule/time_file_builder.h"

namespace zarn::schedule {
namespace {

using testing::closing;
using testing::header_record;
using testing::opening;
using testing::time_record;

constexpr int monday = 1;
constexpr int tuesday = 2;
constexpr int saturday = 6;

// 4 May 2026 is a Monday.
constexpr testing::Date monday_4 = {5, 4, 2026};
constexpr testing::Date tuesday_5 = {5, 5, 2026};
constexpr testing::Date saturday_9 = {5, 9, 2026};
constexpr testing::Date sunday_10 = {5, 10, 2026};

// A period with its place in the table: the day from 0 for Sunday, and a slot that counts from 1.
struct Placed {
    int day = 0;
    int slot = 0;
    TIMESTAMP period;
};

common::MDY mdy(testing::Date date) { return {date.month, date.day, date.year}; }

// Nothing is carried into the hour: 8:59 would come out as 8:60, so the times in the cases stay
// below minute 59.
common::TIMETYPE a_minute_later(common::TIMETYPE time) {
    return {time.HOUR, static_cast<std::int16_t>(time.MIN + 1)};
}

// A period as the builder's records leave it: the computer's clock a minute
// ahead, its date the opening's; without a closing the stop times are 0:00.
TIMESTAMP period(std::string name, testing::Date date, common::TIMETYPE start,
                 std::optional<common::TIMETYPE> stop, std::int16_t deleted, std::int16_t refused) {
    TIMESTAMP p;
    p.NAME = std::move(name);
    // A closing replaces the counts its opening gave, so these are the closing's when there is one
    // and the opening's otherwise.
    p.NUMDEL = deleted;
    p.NUMREF = refused;
    // One date serves both ends: a period from 8:05 on Saturday 9 May to 0:30 on Sunday keeps 9
    // May.
    p.ACTUAL = {mdy(date), start, stop.value_or(common::TIMETYPE{})};
    // The minute is added only to a stop that exists; a period still open must show 0:00 here, not
    // 0:01.
    p.SYSTEM = {mdy(date), a_minute_later(start),
                stop ? a_minute_later(*stop) : common::TIMETYPE{}};
    return p;
}

// The bytes of one file and what its reading must leave: the echo, the year and site, the periods
// and the count of records not reported. The periods stand by day and then by slot, as periods_of
// lists them.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> echo;
    std::string survey_year;
    std::string site;
    std::vector<Placed> periods;
    int not_reported = 0;
};

// The first header gives only the survey year and a later one only the site, so "a late header"
// ends with 2026 and Second Site. Closings are not matched to openings by name: in "two openings,
// two closings" slot 1 stays open with its counts 7 and 8, and slot 2 ends with the last closing's
// 13:45, 4 and 2.
std::vector<Case> cases() {
    // The table keeps 25 characters of a name or site, while the echo shows up to 30 of a name.
    // With a length byte of 255 the name is thus 3 letters and 22 fillers, the site 5 and 20. A
    // closing without an accepted opening is not reported either, so month 13 costs 2 records; 56
    // bytes after the last whole record cost 1.
    return {
        {"header only",
         header_record("North Shore", "2026"),
         {"Survey Year: 2026"},
         "2026",
         "",
         {}},
        {"Saturday start, Sunday stop",
         header_record("North Shore", "2026") +
             time_record(opening("Ann Berg", saturday_9, {8, 5})) +
             time_record(closing("Ann Berg", sunday_10, {0, 30}, 2, 1)),
         {"Survey Year: 2026", "Start: Ann Berg    5- 9   0  0  8:05   8:06 ",
          "Stop:  Ann Berg    5- 9   2  1  0:30   0:31 "},
         "2026",
         "",
         {{saturday, 1, period("Ann Berg", saturday_9, {8, 5}, common::TIMETYPE{0, 30}, 2, 1)}}},
        {"two openings, two closings",
         header_record("North Shore", "2026") +
             time_record(opening("Ann Berg", tuesday_5, {8, 0}, 7, 8)) +
             time_record(opening("Bo Lind", tuesday_5, {9, 15})) +
             time_record(closing("Ann Berg", tuesday_5, {12, 0}, 3, 1)) +
             time_record(closing("Bo Lind", tuesday_5, {13, 45}, 4, 2)),
         {"Survey Year: 2026", "Start: Ann Berg    5- 5   7  8  8:00   8:01 ",
          "Start: Bo Lind    5- 5   0  0  9:15   9:16 ",
          "Stop:  Ann Berg    5- 5   3  1 12:00  12:01 ",
          "Stop:  Bo Lind    5- 5   4  2 13:45  13:46 "},
         "2026",
         "",
         {{tuesday, 1, period("Ann Berg", tuesday_5, {8, 0}, std::nullopt, 7, 8)},
          {tuesday, 2, period("Bo Lind", tuesday_5, {9, 15}, common::TIMETYPE{13, 45}, 4, 2)}}},
        {"a late header",
         header_record("First Site", "2026") + time_record(opening("Ann Berg", monday_4, {10, 0})) +
             header_record("Second Site", "1999") +
             time_record(closing("Ann Berg", monday_4, {11, 9}, 1, 0)),
         {"Survey Year: 2026", "Start: Ann Berg    5- 4   0  0 10:00  10:01 ", "Header record",
          "Stop:  Ann Berg    5- 4   1  0 11:09  11:10 "},
         "2026",
         "Second Site",
         {{monday, 1, period("Ann Berg", monday_4, {10, 0}, common::TIMETYPE{11, 9}, 1, 0)}}},
        {"30-character name",
         header_record("North Shore", "2026") +
             time_record(opening("Abcdefghijklmnopqrstuvwxyz1234", monday_4, {7, 0})),
         {"Survey Year: 2026",
          "Start: Abcdefghijklmnopqrstuvwxyz1234    5- 4   0  0  7:00   7:01 "},
         "2026",
         "",
         {{monday, 1, period("Abcdefghijklmnopqrstuvwxy", monday_4, {7, 0}, std::nullopt, 0, 0)}}},
        {"empty name holds its slot",
         header_record("North Shore", "2026") + time_record(opening("", monday_4, {7, 0})) +
             time_record(closing("", monday_4, {7, 30}, 1, 0)) +
             time_record(opening("Cy", monday_4, {8, 0})) +
             time_record(closing("Cy", monday_4, {9, 0}, 2, 2)),
         {"Survey Year: 2026", "Start:     5- 4   0  0  7:00   7:01 ",
          "Stop:      5- 4   1  0  7:30   7:31 ", "Start: Cy    5- 4   0  0  8:00   8:01 ",
          "Stop:  Cy    5- 4   2  2  9:00   9:01 "},
         "2026",
         "",
         {{monday, 1, period("", monday_4, {7, 0}, common::TIMETYPE{7, 30}, 1, 0)},
          {monday, 2, period("Cy", monday_4, {8, 0}, common::TIMETYPE{9, 0}, 2, 2)}}},
        {"a closing first",
         header_record("North Shore", "2026") +
             time_record(closing("Ann Berg", monday_4, {9, 0}, 1, 2)),
         {"Survey Year: 2026", "Stop:  Ann Berg    0- 0   1  2  9:00   9:01   (not reported)"},
         "2026",
         "",
         {},
         1},
        {"month 13",
         header_record("North Shore", "2026") +
             time_record(opening("Ann Berg", {13, 4, 2026}, {8, 0})) +
             time_record(closing("Ann Berg", {13, 4, 2026}, {9, 0}, 1, 1)),
         {"Survey Year: 2026", "Start: Ann Berg   13- 4   0  0  8:00   8:01   (not reported)",
          "Stop:  Ann Berg   13- 4   1  1  9:00   9:01   (not reported)"},
         "2026",
         "",
         {},
         2},
        {"length bytes 255",
         header_record("First", "2026", 255, 255) + header_record("Short", "1999", 255) +
             time_record({true, "Ann", monday_4, {6, 7}, monday_4, {6, 8}, 0, 0, 255}),
         {"Survey Year: 2026", "Header record",
          "Start: Ann###########################    5- 4   0  0  6:07   6:08 "},
         "2026",
         "Short####################",
         {{monday, 1, period("Ann######################", monday_4, {6, 7}, std::nullopt, 0, 0)}}},
        {"control characters",
         header_record("North Shore", "2026") + header_record("Site\x0c", "") +
             time_record(opening("Ann\r\nBerg\x1b", monday_4, {8, 0})),
         {"Survey Year: 2026", "Header record", "Start: Ann??Berg?    5- 4   0  0  8:00   8:01 "},
         "2026",
         "Site?",
         {{monday, 1, period("Ann??Berg?", monday_4, {8, 0}, std::nullopt, 0, 0)}}},
        {"a tail shorter than a record",
         header_record("North Shore", "2026") + time_record(opening("Ann Berg", monday_4, {9, 0})) +
             std::string(56, '\x03'),
         {"Survey Year: 2026", "Start: Ann Berg    5- 4   0  0  9:00   9:01 ",
          "Incomplete record  (not reported)"},
         "2026",
         "",
         {{monday, 1, period("Ann Berg", monday_4, {9, 0}, std::nullopt, 0, 0)}},
         1},
    };
}

// Slots fill from 1 without gaps, so the first one not held ends the day.
std::vector<Placed> periods_of(const TimeTable& table) {
    std::vector<Placed> periods;
    for (int day = 0; day < DAYSINWEEK; ++day) {
        for (int slot = 1; table.holds(day, slot); ++slot) {
            periods.push_back({day, slot, table.slot(day, slot)});
        }
    }
    return periods;
}

void expect_periods(const std::vector<Placed>& got, const std::vector<Placed>& expected) {
    // Guards the indexing below. A failed ASSERT leaves only this function, and the calling test
    // goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("period " + std::to_string(i + 1) + " of " + expected[i].period.NAME);
        EXPECT_EQ(got[i].day, expected[i].day);
        EXPECT_EQ(got[i].slot, expected[i].slot);
        EXPECT_EQ(got[i].period, expected[i].period);
    }
}

TEST(ReadTimeRecords, FillsTheTableAndEchoesEachRecord) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto table = std::make_unique<TimeTable>();
        std::vector<std::string> echo;
        // The code is 0 even when records were not reported; those show only in the count and the
        // echo.
        ASSERT_EQ(read_time_records(c.bytes, *table,
                                    [&](std::string_view line) { echo.emplace_back(line); }),
                  0);
        EXPECT_EQ(echo, c.echo);
        EXPECT_EQ(table->SURVEYYEAR, c.survey_year);
        EXPECT_EQ(table->SURVSITE, c.site);
        expect_periods(periods_of(*table), c.periods);
        // NELEMENTS is the highest slot used on any day, not the number of periods, and 0 when
        // there are none.
        int highest = 0;
        for (const Placed& placed : c.periods) highest = std::max(highest, placed.slot);
        EXPECT_EQ(table->NELEMENTS, highest);
        EXPECT_EQ(table->not_reported, c.not_reported);

        // Without an echo the table comes out the same.
        const auto quiet = std::make_unique<TimeTable>();
        ASSERT_EQ(read_time_records(c.bytes, *quiet, {}), 0);
        expect_periods(periods_of(*quiet), c.periods);
        EXPECT_EQ(quiet->not_reported, c.not_reported);
    }
}

// Takes one day past its 50 slots: the surplus period must be dropped whole, opening and closing,
// while the reading goes on and still fills another day.
TEST(ReadTimeRecords, AFiftyFirstOpeningOnOneDayIsNotReported) {
    std::string bytes = header_record("North Shore", "2026");
    // Fifty-one Mondays of 2026 and 2027 with their closings, then one more
    // period on a Tuesday.
    for (int week = 0; week < 51; ++week) {
        // week % 4 gives 4, 11, 18 and 25 May 2026 in turn, all Mondays, so the 51 periods meet on
        // one day of the table.
        const testing::Date date = {5, static_cast<std::uint16_t>(4 + 7 * (week % 4)),
                                    static_cast<std::uint16_t>(2026)};
        const std::string name = "Interviewer " + std::to_string(week + 1);
        bytes += time_record(opening(name, date, {8, 0}));
        // The refused count is different in each closing, 49 in the 50th and 50 in the 51st, so a
        // closing written to the wrong slot shows.
        bytes += time_record(closing(name, date, {9, 0}, 1, static_cast<std::int16_t>(week)));
    }
    bytes += time_record(opening("Bo Lind", tuesday_5, {8, 0}));
    const auto table = std::make_unique<TimeTable>();
    std::vector<std::string> echo;
    ASSERT_EQ(
        read_time_records(bytes, *table, [&](std::string_view line) { echo.emplace_back(line); }),
        0);

    EXPECT_EQ(table->filled[monday], MAXTIMEELEMENTS);
    // Tuesday's one period does not add to this, as it is a maximum over the days.
    EXPECT_EQ(table->NELEMENTS, MAXTIMEELEMENTS);
    EXPECT_EQ(table->slot(monday, 50).NAME, "Interviewer 50");
    // The 51st period's closing did not land on the 50th.
    EXPECT_EQ(table->slot(monday, 50).NUMREF, 49);
    EXPECT_EQ(table->not_reported, 2);
    // The year line, 51 pairs of Start and Stop, and Tuesday's Start make 1 + 102 + 1 = 104:
    // records not reported are echoed too.
    ASSERT_EQ(echo.size(), 1U + 2 * 51 + 1);
    // With the year at index 0, period n has its Start at 2n - 1 and its Stop at 2n, so the 50th
    // stops at 100 and the 51st takes 101 and 102.
    EXPECT_EQ(echo[100], "Stop:  Interviewer 50    5-11   1  49  9:00   9:01 ");
    EXPECT_EQ(echo[101], "Start: Interviewer 51    5-18   0  0  8:00   8:01   (not reported)");
    EXPECT_EQ(echo[102], "Stop:  Interviewer 51    5-18   1  50  9:00   9:01   (not reported)");
    expect_periods({{tuesday, 1, table->slot(tuesday, 1)}},
                   {{tuesday, 1, period("Bo Lind", tuesday_5, {8, 0}, std::nullopt, 0, 0)}});
    EXPECT_EQ(table->filled[tuesday], 1);
}

// Code 100 is for a file without one whole record of 57 bytes, and nothing is echoed, not even an
// incomplete record. The same 56 bytes after a whole record give code 0 and an echo line, as the
// last of the cases shows.
TEST(ReadTimeRecords, AFileWithoutAWholeRecordIsAShortRead) {
    for (const std::size_t size : {0, 1, 56}) {
        SCOPED_TRACE(size);
        const auto table = std::make_unique<TimeTable>();
        int lines = 0;
        EXPECT_EQ(
            read_time_records(std::string(size, '\0'), *table, [&](std::string_view) { ++lines; }),
            100);
        EXPECT_EQ(lines, 0);
    }
}

// Only blanks change, so the length and a minus sign stay, and an empty string stays empty.
TEST(ZeroFill, TurnsBlanksIntoZeros) {
    EXPECT_EQ(ZEROFILL(" 5"), "05");
    EXPECT_EQ(ZEROFILL("  "), "00");
    EXPECT_EQ(ZEROFILL("-5"), "-5");
    EXPECT_EQ(ZEROFILL(""), "");
}

// DISPLAYTIME appends to the line it is given, 7 characters a time: the hour in a width of 3, a
// colon, two digits of minutes and a blank. The second call thus adds " 23:59 " after the first
// one's "  8:05 ".
TEST(DisplayTime, RightJustifiesTheHourAndZeroFillsTheMinutes) {
    std::string line;
    DISPLAYTIME(line, {8, 5});
    DISPLAYTIME(line, {23, 59});
    DISPLAYTIME(line, {0, 0});
    EXPECT_EQ(line, "  8:05  23:59   0:00 ");
}

}  // namespace
}  // namespace zarn::schedule
