/*
 * Checks the DOS-style date and time texts and the day numbers counted from 1 January 1900. The
 * fixture feeds a moment to the code under test through the ZARN_CLOCK environment variable, so a
 * test sets the clock first and then calls the function that reads it. Day numbers are checked
 * from both sides: a table of known dates is turned both ways, and a walk over two centuries
 * compares the results with std::chrono. The last test covers numbers that lie outside the
 * calendar.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "toolkit/dates.h"

namespace zarn::toolkit {
namespace {

class DatesTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so it is cleared before a test as well as after
    // it; a value from the shell that started the run cannot leak in.
    void SetUp() override { ::unsetenv("ZARN_CLOCK"); }
    void TearDown() override { ::unsetenv("ZARN_CLOCK"); }

    static void set_clock(const std::string& moment) { ::setenv("ZARN_CLOCK", moment.c_str(), 1); }
};

// Both hours numbered 12 are the edge: 00:59:59 must read 12:59:59 a.m., while 12:00:00 is already
// p.m. The hour has no leading zero, so 13:05:09 gives 1:05:09 p.m.
TEST_F(DatesTest, TimeIsOnTheTwelveHourClock) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"08:30:05", "8:30:05 a.m."},  {"00:00:00", "12:00:00 a.m."}, {"00:59:59", "12:59:59 a.m."},
        {"11:59:59", "11:59:59 a.m."}, {"12:00:00", "12:00:00 p.m."}, {"13:05:09", "1:05:09 p.m."},
        {"23:59:59", "11:59:59 p.m."},
    };
    for (const auto& [clock, text] : cases) {
        set_clock(std::string("2026-12-26 ") + clock);
        EXPECT_EQ(TIME(), text) << clock;
    }
}

TEST_F(DatesTest, DateNamesTheWeekdayAndTheMonth) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"2026-12-26", "Saturday December 26, 2026"},
        {"2026-01-04", "Sunday January 4, 2026"},
        {"2000-02-29", "Tuesday February 29, 2000"},
        {"1980-01-01", "Tuesday January 1, 1980"},
    };
    for (const auto& [day, text] : cases) {
        set_clock(std::string(day) + " 08:30:05");
        EXPECT_EQ(DATE(), text) << day;
    }
}

struct DayCase {
    const char* date;  // YYYY-MM-DD
    std::int32_t day_number;
    const char* mmddyyyy;
};

// GoogleTest finds this by argument lookup and prints the date for a failing case instead of the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DayCase& c) { return out << c.date; }

class DayNumberTest : public DatesTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayNumberTest, TurnsTheDayNumberIntoItsDate) {
    const DayCase& c = GetParam();
    EXPECT_EQ(JULIAN_TO_DATE(c.day_number, DateForm::MMDDYYYY), c.mmddyyyy);
    // The DOS clock knows the years 1980 to 2099 only.
    if (std::string(c.date) >= "1980") {
        // The text comparison above works because a longer string sorts after its own prefix:
        // "1980-01-01" passes, "1901-01-01" does not.
        set_clock(std::string(c.date) + " 12:00:00");
        EXPECT_EQ(TODAY_IN_JULIAN(), c.day_number);
    }
}

INSTANTIATE_TEST_SUITE_P(Calendar, DayNumberTest,
                         ::testing::Values(DayCase{"1900-01-01", 0, "01/01/1900"},
                                           // 1900 has no 29 February.
                                           DayCase{"1900-02-28", 58, "02/28/1900"},
                                           DayCase{"1900-03-01", 59, "03/01/1900"},
                                           DayCase{"1901-01-01", 365, "01/01/1901"},
                                           DayCase{"1980-01-01", 29219, "01/01/1980"},
                                           DayCase{"1999-12-31", 36523, "12/31/1999"},
                                           // 2000 has one.
                                           DayCase{"2000-02-29", 36583, "02/29/2000"},
                                           DayCase{"2000-03-01", 36584, "03/01/2000"},
                                           DayCase{"2024-02-29", 45349, "02/29/2024"},
                                           DayCase{"2026-12-26", 46380, "12/26/2026"},
                                           DayCase{"2099-12-31", 73048, "12/31/2099"}));

TEST_F(DatesTest, EveryDayFrom1900To2099MatchesTheCalendar) {
    using namespace std::chrono;
    const sys_days day_zero{year{1900} / January / 1};
    // 200 years of 365 days plus 49 leap days make 73049 days, so the last number is 73048.
    for (std::int32_t n = 0; n <= 73048; ++n) {
        const year_month_day date{day_zero + days{n}};
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02u/%02u/%04d", unsigned{date.month()},
                      unsigned{date.day()}, int{date.year()});
        // ASSERT rather than EXPECT: one wrong leap day would shift all later days and print
        // thousands of failures.
        ASSERT_EQ(JULIAN_TO_DATE(n, DateForm::MMDDYYYY), expected) << "day " << n;
    }
}

TEST_F(DatesTest, WritesEachForm) {
    const std::vector<std::pair<DateForm, const char*>> forms = {
        {DateForm::MMDDYY, "12/26/26"}, {DateForm::MMDDYYYY, "12/26/2026"},
        {DateForm::DDMMYY, "26/12/26"}, {DateForm::DDMMYYYY, "26/12/2026"},
        {DateForm::MMYY, "12/26"},      {DateForm::MMYYYY, "12/2026"},
    };
    for (const auto& [form, text] : forms) EXPECT_EQ(JULIAN_TO_DATE(46380, form), text);
    // Zero-filled parts.
    EXPECT_EQ(JULIAN_TO_DATE(36530, DateForm::DDMMYY), "07/01/00");
    // 2000-01-01 is day 36524, so 36530 is 7 January 2000.
    EXPECT_EQ(JULIAN_TO_DATE(36530, DateForm::MMYYYY), "01/2000");
}

TEST_F(DatesTest, MonthYearFormHoldsTheYearInCharactersFourAndFive) {
    for (const char* day : {"2005-06-01", "2026-12-26", "2000-01-01", "2099-12-31"}) {
        set_clock(std::string(day) + " 09:00:00");
        const std::string text = JULIAN_TO_DATE(TODAY_IN_JULIAN(), DateForm::MMYY);
        EXPECT_EQ(text.substr(3, 2), std::string(day).substr(2, 2)) << day;
    }
}

TEST_F(DatesTest, DayNumbersOutsideTheCalendarStillGiveADate) {
    // Numbers before day zero are held at day zero, not counted back into 1899.
    EXPECT_EQ(JULIAN_TO_DATE(-1, DateForm::MMDDYYYY), "01/01/1900");
    EXPECT_EQ(JULIAN_TO_DATE(INT32_MIN, DateForm::MMDDYY), "01/01/00");
    // Some five million years on: the long year is written in full.
    EXPECT_EQ(JULIAN_TO_DATE(INT32_MAX, DateForm::MMDDYY).size(), 8U);
    // Two digits of month, the slash and a seven-digit year make the ten characters.
    EXPECT_EQ(JULIAN_TO_DATE(INT32_MAX, DateForm::MMYYYY).size(), 10U);
}

}  // namespace
}  // namespace zarn::toolkit
