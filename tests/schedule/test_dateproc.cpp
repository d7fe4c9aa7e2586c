#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "schedule/dateproc.h"

namespace zarn::schedule {
namespace {

struct Case {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
    std::optional<int> weekday;  // 0 Sunday ... 6 Saturday
};

TEST(IntDayOfWeek, GivesTheDayOfTheWeek) {
    const Case cases[] = {
        {1900, 1, 1, 1},    // Monday
        {2000, 1, 1, 6},    // Saturday
        {2000, 3, 1, 3},    // Wednesday
        {2000, 2, 29, 2},   // Tuesday
        {2099, 12, 31, 4},  // Thursday
        // Years whose sums ran negative, and past the century rule's range.
        {0, 1, 1, 6},
        {3, 6, 15, 0},
        {12, 1, 1, 0},
        {12, 3, 1, 4},
        {2100, 1, 1, 5},
        {2100, 3, 1, 1},
        // A day past its month's end counts on into the next month.
        {2026, 2, 29, 0},  // 1 March 2026, a Sunday
        {2026, 5, 0, 4},   // 30 April 2026, a Thursday
        // No month, no day.
        {2026, 0, 1, std::nullopt},
        {2026, 13, 1, std::nullopt},
        {2026, 65535, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(INTDAYOFWEEK(c.year, c.month, c.day), c.weekday);
    }
}

std::optional<int> calendar_weekday(int year, unsigned month, unsigned day) {
    const std::chrono::sys_days date{std::chrono::year{year} / month / day};
    return static_cast<int>(std::chrono::weekday{date}.c_encoding());
}

TEST(IntDayOfWeek, AgreesWithTheCalendarOnEveryDayOf1900To2099) {
    for (int year = 1900; year <= 2099; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            const unsigned last =
                static_cast<unsigned>((std::chrono::year{year} / month / std::chrono::last).day());
            for (unsigned day = 1; day <= last; ++day) {
                ASSERT_EQ(INTDAYOFWEEK(static_cast<std::uint16_t>(year),
                                       static_cast<std::uint16_t>(month),
                                       static_cast<std::uint16_t>(day)),
                          calendar_weekday(year, month, day))
                    << year << "-" << month << "-" << day;
            }
        }
    }
}

TEST(IntDayOfWeek, AgreesWithTheCalendarOnNewYearAndMarchOfEveryYear) {
    // The calendar of the standard library reaches year 32767; the rule
    // beyond it stays within 0 to 6.
    for (int year = 0; year <= 65535; ++year) {
        for (const unsigned month : {1U, 3U}) {
            const std::optional<int> weekday = INTDAYOFWEEK(static_cast<std::uint16_t>(year),
                                                            static_cast<std::uint16_t>(month), 1);
            ASSERT_TRUE(weekday);
            if (year <= 32767) {
                ASSERT_EQ(weekday, calendar_weekday(year, month, 1)) << year << "-" << month;
            } else {
                ASSERT_GE(*weekday, 0);
                ASSERT_LE(*weekday, 6);
            }
        }
    }
}

}  // namespace
}  // namespace zarn::schedule
