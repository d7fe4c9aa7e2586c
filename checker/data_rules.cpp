/*
 * Checks one survey data line against its header and against itself, reporting each broken rule
 * through finding and scan_columns. CHECKDATA runs the rules common to every line first, then
 * branches: a short record is only tested for emptiness beyond its last used column, while a full
 * one goes through the value, camping, activity and ZIP rules. Apart from that branching the rules
 * don't stop one another, so one line can bring several findings. The shared DATAERROR flag,
 * cleared at the start and read at the end, decides whether the closing line number and separator
 * are printed.
 */
#include "checker/data_rules.h"

#include "checker/findings.h"

namespace zarn::checker {

namespace {

// These limits are inclusive: five axles pass, six bring the warning.
constexpr std::uint8_t most_axles = 5;
constexpr std::uint8_t most_people = 9;
constexpr std::uint8_t most_nights = 14;
constexpr std::uint8_t most_hours = 14;

// The first column of the full record that a passed vehicle, a
// non-recreation vehicle or one returning to both area and project leaves
// empty.
constexpr std::int16_t passed_first_empty = 15;
constexpr std::int16_t non_recreation_first_empty = 16;
constexpr std::int16_t returning_first_empty = 18;

void check_every_line(const HEADERREC& header, const DATAREC& line) {
    scan_columns(1, checked_columns, digits_and_blank,
                 "ERROR: Invalid Characters (Non-numeric) in Data");
    finding(line.PRWULK != header.PRWULK, {{1, 5}},
            "ERROR: Project WULK number differs from Header (Col. 1-5)");
    finding(line.ARWULK != header.ARWULK, {{6, 8}},
            "ERROR: Area WULK number differs from Header (Col. 6-8)");
    finding(line.WEEKEND != header.WEEKEND, {9},
            "ERROR: Weekday/Weekend code differs from Header (Col. 9)");
    finding(line.SEASON != header.SEASON, {10},
            "ERROR: Survey Season differs from Header (Col. 10)");
    finding(line.NUMAXLES > most_axles, {14},
            "WARNING: Number of Axles (Col. 14) is greater than five");
}

// Return to the area alone is enough to make a record short, whatever the project flag says;
// check_short_record sorts out that combination.
bool is_short_record(const DATAREC& line) {
    return line.NUMAXLES == 0 || line.NONRECREATIONAL || line.RETURNINGTOAR;
}

// Only the first columns of a short record carry data.
void check_short_record(const DATAREC& line) {
    std::int16_t first_empty = 0;
    // The order matters when several conditions hold, as the earliest empty column must win: with
    // no axles and the non-recreation flag set, the scan starts at column 15, so the flag itself
    // is reported.
    if (line.NUMAXLES == 0) {
        first_empty = passed_first_empty;
    } else if (line.NONRECREATIONAL) {
        first_empty = non_recreation_first_empty;
    } else if (line.RETURNINGTOPR) {
        first_empty = returning_first_empty;
    } else {
        // Reached when only the area return is set. A return to the area without one to the
        // project contradicts itself, so there is no column to scan from and the flags are
        // reported instead.
        finding(true, {16, 17},
                "ERROR: Check Return to Area/Project (Col. 17/16) for logic errors");
        return;
    }
    scan_columns(first_empty, checked_columns, zero_and_blank,
                 "ERROR: If Passed(Col 14), Non-Rec(Col 15), or Area Returning Vehicle(Col 17)",
                 "       No data should be recorded beyond these columns");
}

struct ZeroOneColumn {
    std::int16_t column;
    std::string_view message;
};

// The column drives the test and its number is repeated in the message text, so the two must be
// changed together.
constexpr ZeroOneColumn zero_one_columns[] = {
    {15, "ERROR: NRV (Col. 15) should be 0 or 1"},
    {20, "ERROR: Project Camping (Col. 20) should be 0 or 1"},
    {21, "ERROR: Area Camping (Col. 21) should be 0 or 1"},
    {28, "ERROR: Project Picnic Facility Use (Col. 28) should be 0 or 1"},
    {29, "ERROR: Launch Ramp Use (Col. 29) should be 0 or 1"},
    {30, "ERROR: Visit to Marina (Col. 30) should be 0 or 1"},
    {56, "ERROR: Only Area Visited (Col. 56) should be 0 or 1"},
};

void check_full_record(const DATAREC& line) {
    for (const ZeroOneColumn& rule : zero_one_columns) {
        finding(!is_zero_one_or_blank(column(rule.column)), {rule.column}, rule.message);
    }
    finding(line.NUMPEOPLE == 0, {{18, 19}}, "ERROR: Number of People (Col. 18-19) = 0");
    finding(line.NUMPEOPLE > most_people, {{18, 19}},
            "WARNING: Number of People (Col. 18-19) is greater than 9");
    finding(line.CAMPNIGHTS > most_nights, {{22, 23}},
            "WARNING: Nights Camping (Col. 22-23) is greater than 14 (maximum allowed)");
    finding(line.DAYUSEHOURS > most_hours, {{24, 25}},
            "WARNING: Hours of Day Use (Col. 24-25) exceeds 14");
    // Camping in the area implies camping at the project; the reverse is allowed.
    finding(line.CAMPEDATAR && !line.CAMPEDATPR, {20, 21},
            "ERROR: Check Camping at Area/Project (Col. 21/20) for logic errors");
    // Area camping decides which of two counts must be filled: nights if set, day-use hours if
    // not, with the other at 0. A camper with 3 nights and 5 hours thus breaks only the last of
    // these four rules.
    finding(line.CAMPEDATAR && line.CAMPNIGHTS == 0, {{21, 23}},
            "ERROR: Nights Camping(Col. 22-23) should be recorded if Area Camping(Col. 21)");
    finding(!line.CAMPEDATAR && line.CAMPNIGHTS != 0, {{21, 23}},
            "ERROR: Nights Camping(Col. 22-23) should be 0 if not Area Camping(Col. 21)");
    finding(!line.CAMPEDATAR && line.DAYUSEHOURS == 0, {21, {24, 25}},
            "ERROR: Day Use Hours(Col. 24-25) should be recorded if not Area Camping(Col. 21)");
    finding(line.CAMPEDATAR && line.DAYUSEHOURS != 0, {21, {24, 25}},
            "ERROR: Day Use Hours(Col. 24-25) should be 0 if Area Camping(Col. 21)");
}

void check_zip_code(const DATAREC& line) {
    finding(line.ZIPCODE == "00000" || line.ZIPCODE == "     ", {{51, 55}},
            "WARNING: ZIP Code information (Col. 51-55) should be recorded");
}

}  // namespace

void CHECKDATA(const HEADERREC& HEADERLINE, const DATAREC& DATALINE) {
    if (HEADERLINE.PRWULK == terminator_wulk || DATALINE.PRWULK == end_of_block_wulk) return;
    Globals& g = globals();
    // Cleared for each line, or a finding on an earlier line would add a line number after one
    // without findings.
    g.DATAERROR = false;
    check_every_line(HEADERLINE, DATALINE);
    if (is_short_record(DATALINE)) {
        check_short_record(DATALINE);
    } else {
        check_full_record(DATALINE);
        // The project counts are skipped only for a vehicle returning to the project that did not
        // visit the area alone.
        if (!DATALINE.RETURNINGTOPR || DATALINE.ARONLYVISITED) {
            check_project_activities(DATALINE);
        }
        check_zip_code(DATALINE);
        if (DATALINE.ARONLYVISITED) {
            check_only_area_activities(DATALINE);
        } else {
            check_area_activities(DATALINE);
        }
    }
    // LINECOUNT already includes this line, because check_block counts it before calling
    // CHECKDATA.
    if (g.DATAERROR) {
        PRINTLINE(line_number_line(g.LINECOUNT));
        PRINTLINE(LINEST);
    }
}

}  // namespace zarn::checker
