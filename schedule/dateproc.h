#pragma once
// Dates of the survey time file.

#include <cstdint>
#include <optional>

namespace zarn::schedule {

// The day of the week of a date, 0 Sunday, 1 Monday ... 6 Saturday, in the
// Gregorian calendar for every year from 0 on. A day beyond its month's end
// counts on into the next (31 February is 3 March in a common year); none
// for a month outside 1 to 12.
std::optional<int> INTDAYOFWEEK(std::uint16_t YEAR, std::uint16_t MONTH, std::uint16_t DAY);

}  // namespace zarn::schedule
