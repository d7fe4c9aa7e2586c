/*
 * Rounds quotients and wraps times of day in integer arithmetic alone.
 */
#include "merge/merge_arithmetic.h"

namespace zarn::merge {

std::int64_t round_quotient(std::int64_t numerator, std::int64_t denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    const std::int64_t n = numerator < 0 ? -numerator : numerator;
    const std::int64_t d = denominator < 0 ? -denominator : denominator;
    // Half the divisor is added to magnitudes: -29 / 2 gives (58 + 2) / 4 = 15, returned as -15.
    const std::int64_t rounded = (2 * n + d) / (2 * d);
    return negative ? -rounded : rounded;
}

std::int32_t within_day(std::int64_t minutes) {
    if (minutes >= 0 && minutes <= MINUTES_PER_DAY) return static_cast<std::int32_t>(minutes);
    std::int64_t remainder = minutes % MINUTES_PER_DAY;
    // C++ gives the remainder the sign of the dividend, so -1445 leaves -5 and becomes 1435.
    if (remainder < 0) remainder += MINUTES_PER_DAY;
    return static_cast<std::int32_t>(remainder);
}

}  // namespace zarn::merge
