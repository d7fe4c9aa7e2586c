#pragma once
// The meter data of the survey week, as the meter screen takes it and the
// merge writes it into every header of the load-factor analysis file.

#include <cstdint>

namespace zarn::merge {

inline constexpr std::int32_t HIGHEST_READING = 9999999;

struct METERREC {
    std::int32_t BEGMON = 0;  // the reading on the beginning Monday, 0 to 9999999
    std::int32_t FRIDAY = 0;  // on the Friday
    std::int32_t ENDMON = 0;  // on the ending Monday
    // The weekday share of the week's traffic in percent, 0 to 100 once the
    // readings are accepted; -1 while they give no share.
    std::int16_t PCTTRAFFICWD = -1;
    std::uint8_t METERINCREMENT = 1;  // 1: the meter counts every car; 2: every second car
};

}  // namespace zarn::merge
