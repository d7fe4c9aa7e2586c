/*
 * Sets ZARN_CLOCK and checks what get_date and get_time then answer. A well-formed setting fixes
 * both, with a date beyond the DOS years moved to the nearest end; a malformed one leaves the host
 * clock in force, which is checked against readings taken just before and after. The environment
 * belongs to the whole process, so the tests share a fixture that clears the variable around each
 * of them.
 */
#include "platform/dos_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

namespace zarn::dos {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { ::unsetenv("ZARN_CLOCK"); }
    // A setting left behind would fix the clock for later tests in the same process.
    void TearDown() override { ::unsetenv("ZARN_CLOCK"); }
};

struct FixedCase {
    const char* setting;
    DosDate date;
    DosTime time;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const FixedCase& c) {
    return out << "CLOCK=\"" << c.setting << "\"";
}

class FixedClockTest : public ClockTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedClockTest, GivesTheSetDateAndTime) {
    const FixedCase& c = GetParam();
    ::setenv("ZARN_CLOCK", c.setting, 1);
    const DosDate date = get_date();
    const DosTime time = get_time();
    EXPECT_EQ(date.year, c.date.year);
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    // Weekdays count from Sunday as 0: the Sunday 2026-01-04 gives 0 and the Saturday 2026-12-26
    // gives 6.
    EXPECT_EQ(date.day_of_week, c.date.day_of_week);
    EXPECT_EQ(time.hour, c.time.hour);
    EXPECT_EQ(time.minute, c.time.minute);
    EXPECT_EQ(time.second, c.time.second);
    EXPECT_EQ(time.hundredths, 0);
}

// For a date out of range only the date is moved: 2150-06-15 10:00:00 becomes 2099-12-31, still at
// 10:00:00, and the weekday 4 belongs to the new date.
INSTANTIATE_TEST_SUITE_P(
    Settings, FixedClockTest,
    ::testing::Values(FixedCase{"2026-12-26 13:45:07", {2026, 12, 26, 6}, {13, 45, 7, 0}},
                      FixedCase{"2024-02-29 00:00:00", {2024, 2, 29, 4}, {0, 0, 0, 0}},
                      FixedCase{"2000-02-29 23:59:59", {2000, 2, 29, 2}, {23, 59, 59, 0}},
                      FixedCase{"1980-01-01 08:00:00", {1980, 1, 1, 2}, {8, 0, 0, 0}},
                      FixedCase{"2099-12-31 12:30:00", {2099, 12, 31, 4}, {12, 30, 0, 0}},
                      FixedCase{"2026-01-04 09:05:03", {2026, 1, 4, 0}, {9, 5, 3, 0}},
                      // Outside the years DOS knows: its first or last day.
                      FixedCase{"1979-12-31 23:00:00", {1980, 1, 1, 2}, {23, 0, 0, 0}},
                      FixedCase{"2150-06-15 10:00:00", {2099, 12, 31, 4}, {10, 0, 0, 0}}));

// For example 13:45:07 gives (13 * 60 + 45) * 60 + 7 = 49507.
int seconds_of_day(int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; }

tm host_now() {
    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    return local;
}

// In a tm the year counts from 1900 and the month from 0, so December 2026 is held as 126 and 11.
bool same_date(const DosDate& date, const tm& host) {
    return date.year == host.tm_year + 1900 && date.month == host.tm_mon + 1 &&
           date.day == host.tm_mday && date.day_of_week == host.tm_wday;
}

// Not a date and time in the one form the setting takes, or not a real one.
constexpr const char* malformed_clocks[] = {
    "",
    "garbage",
    "2031-07-15",
    "2031-07-15 13:45",
    "2031-07-15T13:45:07",
    " 2031-07-15 13:45:07",
    "2031-07-15 13:45:07 ",
    "2026/12/26 13:45:07",
    "2023-02-29 10:00:00",
    "2100-02-29 10:00:00",
    "2031-13-01 10:00:00",
    "2031-00-10 10:00:00",
    "2031-04-31 10:00:00",
    "2031-12-00 10:00:00",
    "2031-07-15 24:00:00",
    "2031-07-15 12:60:00",
    "2031-07-15 12:00:60",
    "+026-12-26 13:45:07",
    "2031-1-026 13:45:07",
    "2031-07-15 -1:45:07",
};

TEST_F(ClockTest, AMalformedSettingFallsBackToTheHostClock) {
    for (const char* setting : malformed_clocks) {
        SCOPED_TRACE(std::string("CLOCK=\"") + setting + "\"");
        ::setenv("ZARN_CLOCK", setting, 1);
        const tm before = host_now();
        const DosDate date = get_date();
        const DosTime time = get_time();
        const tm after = host_now();

        // Midnight may pass between the readings, so the date of either one is accepted.
        EXPECT_TRUE(same_date(date, before) || same_date(date, after));
        const int now = seconds_of_day(time.hour, time.minute, time.second);
        const int low = seconds_of_day(before.tm_hour, before.tm_min, before.tm_sec);
        const int high = seconds_of_day(after.tm_hour, after.tm_min, after.tm_sec);
        // A high below low means that midnight passed, as from 86399 to 0; the range then says
        // nothing and is not checked.
        EXPECT_TRUE(high < low || (low <= now && now <= high))
            << time.hour << ":" << time.minute << ":" << time.second;
        EXPECT_GE(time.hundredths, 0);
        EXPECT_LE(time.hundredths, 99);
    }
}

TEST_F(ClockTest, WithoutSettingTheHundredthsMove) {
    // Two readings a little apart differ: the hundredths come from the host,
    // not a fixed 0.
    const DosTime first = get_time();
    // 20 million nanoseconds are 20 ms, two steps of the hundredths.
    const timespec pause{0, 20'000'000};
    ::nanosleep(&pause, nullptr);
    const DosTime later = get_time();
    const auto stamp = [](const DosTime& t) {
        return seconds_of_day(t.hour, t.minute, t.second) * 100 + t.hundredths;
    };
    // Tests for a difference, not for a larger value, so a passing midnight does no harm.
    EXPECT_NE(stamp(first), stamp(later));
}

}  // namespace
}  // namespace zarn::dos
