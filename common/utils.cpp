/*
 * Small helpers that share no state: comparisons, blank-filling to a fixed width, and names read
 * from constant tables by zero-based number.
 */
#include "common/utils.h"

#include <array>

namespace zarn::common {

std::int32_t MIN(std::int32_t A, std::int32_t B) { return A < B ? A : B; }

std::int32_t MAX(std::int32_t A, std::int32_t B) { return A > B ? A : B; }

bool INRANGE(std::int16_t MIN, std::int16_t VAL, std::int16_t MAX) {
    return MIN <= VAL && VAL <= MAX;
}

std::string PAD80(std::string_view STR) {
    // substr stops at the end of a shorter STR, so an empty one gives 80 blanks and one of 85
    // characters loses its last five.
    std::string result(STR.substr(0, 80));
    result.resize(80, ' ');
    return result;
}

std::string MONTHNAME(int MONTH) {
    static constexpr std::array<std::string_view, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Tested before the cast, which would turn a negative MONTH into a huge index.
    if (MONTH < JANUARY || MONTH > DECEMBER) return "?????";
    return std::string(names[static_cast<std::size_t>(MONTH)]);
}

std::string SEASONNAME(int SEASON) {
    static constexpr std::array<std::string_view, 5> names = {"Spring", "Summer", "Fall", "Winter",
                                                              "Holiday"};
    // SEASON is the enumeration's value, not the stored one: a stored 1 (Spring) passed unchanged
    // would give "Summer".
    if (SEASON < SPRING || SEASON > HOLIDAY) return "?????";
    return std::string(names[static_cast<std::size_t>(SEASON)]);
}

}  // namespace zarn::common
