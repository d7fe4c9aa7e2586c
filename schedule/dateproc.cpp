#include "schedule/dateproc.h"

#include <array>
#include <cstdint>

namespace zarn::schedule {

namespace {

constexpr std::array<int, 12> days_before_month = {0,   31,  59,  90,  120, 151,
                                                   181, 212, 243, 273, 304, 334};

bool is_leap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The remainder from 0 to modulus - 1, for negative numbers too.
std::int64_t floor_mod(std::int64_t value, std::int64_t modulus) {
    const std::int64_t remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}

// The day of the week of 1 January (Gauss's rule, 0 Sunday). Year 0, a leap
// year, began on a Saturday.
std::int64_t new_year_weekday(std::int64_t year) {
    const std::int64_t before = year - 1;
    return floor_mod(
        1 + 5 * floor_mod(before, 4) + 4 * floor_mod(before, 100) + 6 * floor_mod(before, 400), 7);
}

}  // namespace

std::optional<int> INTDAYOFWEEK(std::uint16_t YEAR, std::uint16_t MONTH, std::uint16_t DAY) {
    if (MONTH < 1 || MONTH > 12) return std::nullopt;
    const std::int64_t leap_day = MONTH > 2 && is_leap(YEAR) ? 1 : 0;
    const std::int64_t days_since_new_year = days_before_month[MONTH - 1] + leap_day + DAY - 1;
    return static_cast<int>(floor_mod(new_year_weekday(YEAR) + days_since_new_year, 7));
}

}  // namespace zarn::schedule
