#pragma once
// Survey-file fixtures: a valid header, a data line under it that breaks no
// rule, and the means to put other values into their columns.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::checker {

// A value for the columns from `column` (from 1) on.
struct Put {
    int column;
    std::string_view value;
};

// Project 12345, area 678, weekday, summer, 6 May 26, 40 percent, a
// pneumatic hose counting two-way traffic, "Lake Orrin" at "North Shore".
std::string clean_header();
// The same header's weekend line.
std::string clean_weekend_header();
// A full record under clean_header(): two axles, two people picnicking at
// the project and in the area, three hours of day use, ZIP code 12345.
std::string clean_data();
// A passed vehicle under clean_header(): nothing after column 14.
std::string passed_vehicle();

// The line with each value in its columns; a short line is blank-padded.
std::string with(std::string line, std::initializer_list<Put> puts);

// The lines, each ended by CR LF.
std::string survey_text(const std::vector<std::string>& lines);

// The report's lines for clean_header() and clean_weekend_header(): the
// header summary and the separator after it.
std::vector<std::string> clean_header_summary();
std::vector<std::string> clean_weekend_header_summary();

}  // namespace zarn::checker
