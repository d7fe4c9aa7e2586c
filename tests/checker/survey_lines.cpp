/*
 * Builds survey lines by writing short values into fixed columns of a 76-character blank line, so
 * a test states just the columns it cares about. The ready-made header and data lines agree with
 * each other, and the summary lines repeat the header's values as the report prints them. A change
 * to one needs the matching change in the others.
 */
#include "tests/checker/survey_lines.h"

namespace zarn::checker {

std::string with(std::string line, std::initializer_list<Put> puts) {
    for (const Put& put : puts) {
        // Columns count from 1, string positions from 0. The line is grown first because replace
        // throws when its start lies past the end. Where values overlap, the later one wins.
        const std::size_t first = static_cast<std::size_t>(put.column - 1);
        if (line.size() < first + put.value.size()) line.resize(first + put.value.size(), ' ');
        line.replace(first, put.value.size(), put.value);
    }
    return line;
}

std::string clean_header() {
    return with(std::string(76, ' '), {{1, "12345"},
                                       {6, "678"},
                                       {9, "1"},
                                       {10, "2"},
                                       {11, "06"},
                                       {13, "05"},
                                       {15, "26"},
                                       {17, "40"},
                                       {19, "1"},
                                       {20, "2"},
                                       {26, "Lake Orrin"},
                                       {46, "North Shore"}});
}

std::string clean_weekend_header() { return with(clean_header(), {{9, "2"}}); }

// Two people picnic at the project and in the area (2 in columns 18-19, 26-27 and 57-58), so both
// activity sums equal the party. Columns 11-13, 41, 46 and 76 stay blank.
std::string clean_data() {
    return with(
        std::string(76, ' '),
        {{1, "12345"}, {6, "678"}, {9, "1"},      {10, "2"},  {14, "2"},  {15, "0"},  {16, "0"},
         {17, "0"},    {18, " 2"}, {20, "0"},     {21, "0"},  {22, " 0"}, {24, " 3"}, {26, " 2"},
         {28, "0"},    {29, "0"},  {30, "0"},     {31, " 0"}, {33, " 0"}, {35, "0"},  {36, "0"},
         {37, " 0"},   {39, "0"},  {40, "0"},     {42, "0"},  {43, "0"},  {44, "0"},  {45, "0"},
         {47, " 0"},   {49, " 0"}, {51, "12345"}, {56, "0"},  {57, " 2"}, {59, "0"},  {60, "0"},
         {61, "0"},    {62, " 0"}, {64, " 0"},    {66, "0"},  {67, "0"},  {68, " 0"}, {70, "0"},
         {71, "0"},    {72, " 0"}, {74, " 0"}});
}

std::string passed_vehicle() { return with(std::string(76, ' '), {{1, "1234567812"}, {14, "0"}}); }

std::string survey_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

namespace {

// The header's date columns 11-16 hold 060526, which prints as 6/5/26 without the leading zeros.
std::vector<std::string> summary(const std::string& day_type, const std::string& code) {
    const std::string separator(75, '-');
    return {"",
            separator,
            "         Project Name: Lake Orrin          ",
            "           Area Name: North Shore              ",
            "        Project WULK: 12345      Area WULK: 678",
            "      Season: Summer  Code: 2   " + day_type + "  Code: " + code,
            "Survey Date: 6/5/26   Percent of Weekday Traffic: 40%",
            "Meter Type: Pneumatic Hose  Code: 1  Traffic Crossing Meter: 2-Way  Code: 2",
            separator};
}

}  // namespace

std::vector<std::string> clean_header_summary() { return summary("Weekday", "1"); }
std::vector<std::string> clean_weekend_header_summary() { return summary("Weekend", "2"); }

}  // namespace zarn::checker
