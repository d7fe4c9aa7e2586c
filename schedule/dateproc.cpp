#include "schedule/dateproc.h"

#include <array>
#include <cstdint>

namespace zarn::schedule {

namespace {

// 400 Gregorian years hold a whole number of weeks: a year 400 on has the
// same days of the week, and keeps the remainders below from going negative.
constexpr int whole_cycle = 400;

}  // namespace

CalendarYear calendar_year(std::uint16_t YEAR) {
    // Gauss's rule for 1 January.
    const int before = YEAR - 1 + whole_cycle;
    return {YEAR, (1 + 5 * (before % 4) + 4 * (before % 100) + 6 * (before % 400)) % 7,
            (YEAR % 4 == 0 && YEAR % 100 != 0) || YEAR % 400 == 0};
}

std::optional<int> INTDAYOFWEEK(std::uint16_t YEAR, std::uint16_t MONTH, std::uint16_t DAY) {
    return day_of_week(calendar_year(YEAR), MONTH, DAY);
}

}  // namespace zarn::schedule
