#pragma once
// The time and date texts of the toolkit, and its day numbers.

#include <cstdint>
#include <string>

namespace zarn::toolkit {

// "9:05:07 a.m.", "12:30:00 p.m.": 12-hour clock, hour without a leading
// zero, minutes and seconds with two digits.
std::string TIME();
// "Saturday December 26, 2026".
std::string DATE();

// A date as a day number (days since 1 January 1900, which is day 0).
std::int32_t TODAY_IN_JULIAN();

enum class DateForm { MMDDYY, MMDDYYYY, DDMMYY, DDMMYYYY, MMYY, MMYYYY };
// The day number as text in the form, parts separated by "/":
// MMDDYY "12/26/26", MMYY "12/26".
std::string JULIAN_TO_DATE(std::int32_t day_number, DateForm form);

}  // namespace zarn::toolkit
