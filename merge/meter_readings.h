#pragma once
// The meter screen: the survey week's three meter readings, the weekday
// share of traffic they give, the meter's increment, and whether remark
// reports are wanted.

#include <cstdint>
#include <optional>
#include <string_view>

#include "merge/meterrec.h"

namespace zarn::merge {

// The weekday share of the week's traffic in percent: (FRIDAY - BEGMON) /
// (ENDMON - BEGMON) x 100, rounded halves away from zero from the exact
// quotient, whatever its size; none when ENDMON equals BEGMON.
std::optional<std::int64_t> weekday_share(std::int32_t BEGMON, std::int32_t FRIDAY,
                                          std::int32_t ENDMON);

// Shows the meter screen and reads the three readings, each starting at 0,
// again and again (from the values typed last) until their share lies in 0
// to 100; then the increment, and the remarks question. `name` is shown as
// the current file.
void GETMETERREADINGS(METERREC& meters, bool& SENDREMARKS, std::string_view name);

// The pick list of " 1 " and "1/2" at column 25, row 17: 1 or 2. Only Enter
// chooses; Esc is not taken.
std::uint8_t GETINCREMENT();

}  // namespace zarn::merge
