/*
 * Prints a summary of one header, tests its codes, and compares the two headers of a pair field by
 * field. Each rule is a condition with columns and a message; what holds goes out as a finding
 * block, and one line-number line closes the group. PRINTHEADERINFO reads both the record and
 * GLOBALTEXT, so the two must describe the same line. CHECKHEADER compares the global header
 * records and needs GLOBALTEXT to hold the second header's line, because the carets are printed
 * under it.
 */
#include "checker/header_rules.h"

#include <string>

#include "checker/findings.h"
#include "toolkit/strings.h"

namespace zarn::checker {

namespace {

// Serves as the text shown and as the test result: the checks below compare names with it, so
// summary and findings cannot disagree.
constexpr std::string_view invalid = "Invalid";

// Codes 1 to 5 index the table from 0, so 3 gives names[2], "Fall"; 0 and 6 fail the range test
// before the table is read.
std::string_view season_name(std::uint8_t code) {
    constexpr std::string_view names[] = {"Spring", "Summer", "Fall", "Winter", "Holiday"};
    return code >= 1 && code <= 5 ? names[code - 1] : invalid;
}

std::string_view meter_name(std::uint8_t code) {
    if (code == PNEUMATICHOSE) return "Pneumatic Hose";
    if (code == MAGNETICLOOP) return "Magnetic Loop";
    return invalid;
}

std::string_view day_type_name(std::uint8_t code) {
    if (code == weekday_code) return "Weekday";
    if (code == weekend_code) return "Weekend";
    return invalid;
}

std::string number(std::int32_t value) { return toolkit::INT_TO_STR(value); }

// Column k of the header's line, as a text.
std::string column_text(std::int16_t k) { return std::string(1, column(k)); }

void print_summary(const HEADERREC& h) {
    PRINTLINE("");
    PRINTLINE(LINEST);
    PRINTLINE("         Project Name: " + std::string(h.PRNAME.view()));
    PRINTLINE("           Area Name: " + std::string(h.ARNAME.view()));
    PRINTLINE("        Project WULK: " + number(h.PRWULK) + "      Area WULK: " + number(h.ARWULK));
    // The season code is shown as the character in column 10, so one that is not a digit appears
    // as typed.
    PRINTLINE("      Season: " + std::string(season_name(h.SEASON)) + "  Code: " + column_text(10) +
              "   " + std::string(day_type_name(h.WEEKEND)) + "  Code: " + number(h.WEEKEND));
    PRINTLINE("Survey Date: " + number(h.MONDAYDAY) + "/" + number(h.MONDAYMONTH) + "/" +
              number(h.MONDAYYEAR) + "   Percent of Weekday Traffic: " + number(h.PCTTOTTRAFFIC) +
              "%");
    PRINTLINE("Meter Type: " + std::string(meter_name(h.METERTYPE)) + "  Code: " + column_text(19) +
              "  Traffic Crossing Meter: " + column_text(20) + "-Way  Code: " + column_text(20));
}

// A pair finding: the first header's line shows in its block.
void pair_finding(bool holds, std::initializer_list<Columns> marked, std::string_view MESSAGE1,
                  std::string_view MESSAGE2, bool& found) {
    if (!holds) return;
    // Must be set before the block is printed, which then puts HEADERLINE's text above the current
    // line.
    globals().DBLMESS = true;
    found = true;
    finding(true, marked, MESSAGE1, MESSAGE2);
}

// Unlike the other compared fields, these two codes must differ: weekday with weekend passes in
// either order, two weekdays do not.
bool is_pair_of_day_types(std::uint8_t first, std::uint8_t second) {
    return (first == weekday_code && second == weekend_code) ||
           (first == weekend_code && second == weekday_code);
}

}  // namespace

void PRINTHEADERINFO(const HEADERREC& HEADLINE) {
    print_summary(HEADLINE);
    bool MESS =
        scan_columns(1, 20, digits_and_blank, "ERROR: Invalid Characters (Non-numeric) in Heading");
    // The conditions are all worked out before their first block is printed, and blocks come out
    // in table order. An X in column 20 gives two blocks, one from the scan above and one from
    // here; a blank there passes the scan and fails only here.
    const struct {
        bool holds;
        Columns marked;
        std::string_view message;
    } checks[] = {
        {day_type_name(HEADLINE.WEEKEND) == invalid, 9,
         "ERROR: Invalid Weekday-Weekend Code (Col. 9)"},
        {season_name(HEADLINE.SEASON) == invalid, 10, "ERROR: Invalid Season Code (Col. 10)"},
        {HEADLINE.PCTTOTTRAFFIC == 0,
         {17, 18},
         "ERROR: Percent of Weekday Traffic (Col. 17-18) is Missing or coded 0"},
        {column(20) != '1' && column(20) != '2', 20,
         "ERROR: Invalid Code for Direction(s) of Traffic Across Meter (Col. 20)"},
        {meter_name(HEADLINE.METERTYPE) == invalid, 19,
         "ERROR: Invalid Code for Meter Type (Col. 19)"},
    };
    for (const auto& check : checks) {
        finding(check.holds, {check.marked}, check.message);
        MESS = MESS || check.holds;
    }
    if (MESS) PRINTLINE(line_number_line(globals().LINECOUNT));
}

void CHECKHEADER() {
    Globals& g = globals();
    const HEADERREC& first = g.HEADERLINE;
    const HEADERREC& second = g.HEADERLINE2;
    bool found = false;
    pair_finding(first.MONDAYDAY != second.MONDAYDAY || first.MONDAYMONTH != second.MONDAYMONTH ||
                     first.MONDAYYEAR != second.MONDAYYEAR,
                 {{11, 16}}, "ERROR: Date (Col. 11-16) Does Not Match Previous Header", {}, found);
    pair_finding(!(first.PRNAME == second.PRNAME), {{26, 45}},
                 "ERROR: Project Name (Col. 26-45) Does Not Match Previous Header", {}, found);
    pair_finding(first.PRWULK != second.PRWULK, {{1, 5}},
                 "ERROR: Project WULK number (Col. 1-5) Does Not Match Previous Header", {}, found);
    pair_finding(!(first.ARNAME == second.ARNAME), {{46, 70}},
                 "ERROR: Area Name (Col. 46-70) Does Not Match Previous Header", {}, found);
    pair_finding(first.ARWULK != second.ARWULK, {{6, 8}},
                 "ERROR: Area WULK (Col. 6-8) Does Not Match Previous Header", {}, found);
    pair_finding(first.PCTTOTTRAFFIC != second.PCTTOTTRAFFIC, {{17, 18}},
                 "ERROR: Percent Weekday Traffic (Col. 17-18) Does Not Match Previous Header", {},
                 found);
    pair_finding(!is_pair_of_day_types(first.WEEKEND, second.WEEKEND), {9},
                 "ERROR: One Weekday/Weekend Code (Col. 9) differs between Headers", {}, found);
    pair_finding(first.SEASON != second.SEASON, {10},
                 "ERROR: Season Code (Col. 10) Does Not Match Previous Header", {}, found);
    pair_finding(first.TRAFFICDIRS != second.TRAFFICDIRS, {20},
                 "ERROR: Code for Direction(s) of Traffic Crossing Meter (Col. 20)",
                 "       Does Not Match Previous Header", found);
    pair_finding(first.METERTYPE != second.METERTYPE, {19},
                 "ERROR: Code for Meter Type (Col. 19) Does Not Match Previous Header", {}, found);
    // SIZE is printed as the first header's line number, LINECOUNT as the second's.
    if (found) PRINTLINE(line_numbers_line(g.SIZE, g.LINECOUNT));
    // Left set, it would put the first header's line into the blocks of later findings too.
    g.DBLMESS = false;
}

}  // namespace zarn::checker
