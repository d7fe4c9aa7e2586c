#pragma once
// The merge's arithmetic on whole numbers: rounded quotients (the weekday
// share of the meter readings, the step between interpolated entry times)
// and times of day in minutes.

#include <cstdint>

namespace zarn::merge {

inline constexpr std::int32_t MINUTES_PER_DAY = 1440;

// numerator / denominator rounded to the nearest whole number, halves away
// from zero, from the exact quotient (29 / 200 x 100 = 14.5 gives 15, where
// floating point gives 14.499...). The denominator is not 0, and both are
// of a size the merge meets (below 2 to the 61st), so that nothing overflows.
std::int64_t round_quotient(std::int64_t numerator, std::int64_t denominator);

// A corrected entry time brought into the day, 0 to 1440 minutes: a time
// in that range stays (1440 too, the midnight at the day's end), any other
// is taken modulo 1440, so that a time past midnight (1445) becomes 5 and
// one before it (-5) becomes 1435, however far outside the day it lies.
std::int32_t within_day(std::int64_t minutes);

}  // namespace zarn::merge
