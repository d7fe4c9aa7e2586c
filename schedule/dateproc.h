#pragma once
// Dates of the survey time file.

#include <array>
#include <cstdint>
#include <optional>

namespace zarn::schedule {

// The day of the week of a date, 0 Sunday, 1 Monday ... 6 Saturday, in the
// Gregorian calendar for every year from 0 on. A day beyond its month's end
// counts on into the next (31 February is 3 March in a common year); none
// for a month outside 1 to 12.
std::optional<int> INTDAYOFWEEK(std::uint16_t YEAR, std::uint16_t MONTH, std::uint16_t DAY);

// What the day of the week of a date takes from its year, for a reader of
// many dates of one year to work out once.
struct CalendarYear {
    std::uint16_t YEAR = 0;
    int new_year_weekday = 6;  // of 1 January, 0 Sunday; year 0 began on a Saturday
    bool leap = true;
};
CalendarYear calendar_year(std::uint16_t YEAR);

inline constexpr std::array<int, 12> days_before_month = {0,   31,  59,  90,  120, 151,
                                                          181, 212, 243, 273, 304, 334};

// INTDAYOFWEEK of a date of that year.
inline std::optional<int> day_of_week(const CalendarYear& year, std::uint16_t MONTH,
                                      std::uint16_t DAY) {
    if (MONTH < 1 || MONTH > 12) return std::nullopt;
    const int leap_day = MONTH > 2 && year.leap ? 1 : 0;
    // Day 0 of a month is the day before its first; a week on keeps it
    // from going negative.
    const int days_since_new_year = days_before_month[MONTH - 1] + leap_day + DAY - 1 + 7;
    return (year.new_year_weekday + days_since_new_year) % 7;
}

}  // namespace zarn::schedule
