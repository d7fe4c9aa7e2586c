// The rules of a data line, one case per rule: a line that breaks that rule
// alone where the rules allow it, checked for the finding blocks it gives
// (their message lines and marked columns); then the branches by the kind
// of vehicle.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "checker/checker_globals.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"

namespace zarn::checker {
namespace {

// One finding block as the report must show it: the message lines word for word, without the
// checked line that follows them, and the columns marked on the ruler. Empty marks leave the
// ruler's columns uncompared.
struct Expected {
    std::vector<std::string> messages;
    const char* marks;  // columns, as columns() reads them
};

// One altered line and the whole list of findings it must give, in report order. An empty list
// means the report stays empty. The name shows in failure messages through SCOPED_TRACE.
struct Case {
    const char* name;
    std::vector<Put> puts;  // on clean_data()
    std::vector<Expected> findings;
    // A function rather than a string, so the line is built when the case runs. The short-record
    // cases name passed_vehicle here.
    std::string (*base)() = clean_data;  // the line the values go on
};

// Second message line shared by many rules. It must stand before the constants built from it,
// because objects like these are initialised in the order they are written.
const std::string people = "       Number of People (Col. 18-19)";

// Table 1, the rules of every data line.
const Expected invalid_characters{{"ERROR: Invalid Characters (Non-numeric) in Data"}, ""};
const Expected project_wulk{{"ERROR: Project WULK number differs from Header (Col. 1-5)"}, "1-5"};
const Expected area_wulk{{"ERROR: Area WULK number differs from Header (Col. 6-8)"}, "6-8"};
// clean_header() holds 1 in column 9 and 2 in column 10, so the cases for this rule and the next
// put 2 and 3 there to differ.
const Expected day_type{{"ERROR: Weekday/Weekend code differs from Header (Col. 9)"}, "9"};
const Expected season{{"ERROR: Survey Season differs from Header (Col. 10)"}, "10"};
const Expected axles{{"WARNING: Number of Axles (Col. 14) is greater than five"}, "14"};

// The short records.
const std::vector<std::string> beyond_short_record = {
    "ERROR: If Passed(Col 14), Non-Rec(Col 15), or Area Returning Vehicle(Col 17)",
    "       No data should be recorded beyond these columns"};
// Given when column 17 is set and column 16 is not. Its case also has data in column 20 and still
// gets just this finding, not the one about data beyond the short record.
const Expected returning_to_area_only{
    {"ERROR: Check Return to Area/Project (Col. 17/16) for logic errors"}, "16-17"};

// Table 2, the full-record rules.
const Expected people_zero{{"ERROR: Number of People (Col. 18-19) = 0"}, "18-19"};
const Expected many_people{{"WARNING: Number of People (Col. 18-19) is greater than 9"}, "18-19"};
const Expected many_nights{
    {"WARNING: Nights Camping (Col. 22-23) is greater than 14 (maximum allowed)"}, "22-23"};
const Expected many_hours{{"WARNING: Hours of Day Use (Col. 24-25) exceeds 14"}, "24-25"};
const Expected camping_logic{{"ERROR: Check Camping at Area/Project (Col. 21/20) for logic errors"},
                             "20-21"};
// The text stops after 76 characters, before its closing parenthesis, and the day-use text in
// hours_recorded stops at 76 too. The comparison is exact, so completing either one would make its
// cases fail.
const Expected nights_recorded{
    {"ERROR: Nights Camping(Col. 22-23) should be recorded if Area Camping(Col. 21"}, "21-23"};
const Expected nights_zero{
    {"ERROR: Nights Camping(Col. 22-23) should be 0 if not Area Camping(Col. 21)"}, "21-23"};
const Expected hours_recorded{
    {"ERROR: Day Use Hours(Col. 24-25) should be recorded if not Area Camping(Col."}, "21,24-25"};
const Expected hours_zero{{"ERROR: Day Use Hours(Col. 24-25) should be 0 if Area Camping(Col. 21)"},
                          "21,24-25"};
const Expected zip_code{{"WARNING: ZIP Code information (Col. 51-55) should be recorded"}, "51-55"};

// The project rules.
Expected project_exceeds_people(const char* what, const char* marks) {
    // With "Hunting at Project (Col. 42)" the first line becomes "ERROR: Number Hunting at Project
    // (Col. 42) exceeds". The marks pointer is kept, not the text behind it, so pass a string
    // literal.
    return {{std::string("ERROR: Number ") + what + " exceeds", people}, marks};
}
const Expected p1 = project_exceeds_people("Picnicking at Project (Col. 26-27)", "18-19,26-27");
const Expected p2{{"ERROR: No Picnic Facility Use (Col.28)",
                   "       if Number Picnicking at Project (Col. 26-27) = 0"},
                  "26-28"};
const Expected p3 = project_exceeds_people("Boating at Project (Col. 31-32)", "18-19,31-32");
const Expected p4 = project_exceeds_people("Water-skiing at Project (Col. 33-34)", "18-19,33-34");
const Expected p5{{"ERROR: Number Water-skiing at Project (Col. 33-34) exceeds",
                   "       Number of Boaters (Col. 31-32)"},
                  "31-34"};
const Expected p6 = project_exceeds_people("Fishing from Boat at Project (Col. 35)", "18-19,35");
const Expected p7{{"ERROR: Number Fishing from Boat at Project (Col. 35) exceeds",
                   "       Number of Boaters (Col. 31-32)"},
                  "31-32,35"};
const Expected p8 = project_exceeds_people("Fishing from Shore at Project (Col. 36)", "18-19,36");
const Expected p9 = project_exceeds_people("Swimming at Project (Col. 37-38)", "18-19,37-38");
const Expected p10 = project_exceeds_people("Using ORVs at Project (Col. 39)", "18-19,39");
// The helper cannot build this one: its second line starts with one blank, not with the seven of
// the shared line.
const Expected p11{
    {"ERROR: Number Hiking at Project (Col. 40) exceeds", " Number of People (Col. 18-19)"},
    "18-19,40"};
const Expected p12 = project_exceeds_people("Hunting at Project (Col. 42)", "18-19,42");
const Expected p13 = project_exceeds_people("Ice Fishing at Project (Col. 43)", "18-19,43");
const Expected p14 = project_exceeds_people("Snowmobiling at Project (Col. 44)", "18-19,44");
const Expected p15 =
    project_exceeds_people("Cross Country Skiing at Project (Col. 45)", "18-19,45");
const Expected p16 =
    project_exceeds_people("in Other Activities at Project (Col. 47-48)", "18-19,47-48");
const Expected p17 = project_exceeds_people("Sightseeing at Project (Col. 49-50)", "18-19,49-50");
const Expected p18{{"ERROR: Visitors at the Project are not Sightseeing (Col. 49-50)",
                    "       if Project Camping (Col. 20)"},
                   "20,49-50"};
// Sightseers are added to each other activity singly, not to all of them together. Five people
// with 3 sightseers, 1 picnicker and 2 swimmers pass, since 3 + 2 = 5, though the three counts add
// up to 6. Two people with 2 picnickers and 1 sightseer fail, since 2 + 1 = 3.
const Expected p19{{"ERROR: Sightseeers(Col. 49-50) and any other activity(Col. 26-27,",
                    "       31-32,36-48) cannot exceed Number of People (Col. 18-19)"},
                   "18-19,26-27,31-32,36-50"};
// Here the activities are summed: 2 picnickers in a party of 3 fall short. A water-skier without
// boaters adds nothing, so that sum stays 0. Project camping lifts the rule: two campers with no
// activity at all give no finding.
const Expected p20{{"ERROR: Number Engaging in Project Activities (Col. 26-27,31-32,36-50)",
                    "       is less than Number of People (Col. 18-19)",
                    "       --Note: Waterskiing and fishing from boat are counted in Boating"},
                   "18-19,26-27,31-32,36-50"};

// The area rules.
Expected area(const char* first, const char* second, const char* marks) {
    // Both lines are passed whole, unlike in the project helper. They are copied into strings,
    // while marks is kept as a pointer and must be a literal.
    return {{first, second}, marks};
}
// A value other than 0 or 1 gets this finding alone: 2 in column 59 is not also reported for
// differing from column 28. The same holds for columns 60 and 61 in the next two rules.
const Expected a1{{"ERROR: Area Picnic Facility Use (Col. 59) should be 0 or 1"}, "59"};
const Expected a2{{"ERROR: Area Launch Ramp Use (Col. 60) should be 0 or 1"}, "60"};
const Expected a3{{"ERROR: Area Marina Visit (Col. 61) should be 0 or 1"}, "61"};
const Expected a4 =
    area("ERROR: Number Picnicking at Area (Col. 57-58) exceeds", people.c_str(), "18-19,57-58");
const Expected a5 = area("ERROR: Number Picnicking at Area (Col. 57-58) exceeds",
                         "       Number at Project (Col. 26-27)", "26-27,57-58");
const Expected a6 = area("ERROR: Area Picnic Facility Users (Col. 59) must use",
                         "       Project Facilities (Col. 28)", "28,59");
const Expected a7 = area("ERROR: If Number Picnicking in Area (Col. 57-58) is 0,",
                         "       Area Picnic Facilities (Col. 59) Unused", "57-59");
const Expected a8{{"ERROR: Area Launch Ramp Used (Col. 60) means Project Ramp Used (Col. 29)"},
                  "29,60"};
const Expected a9{{"ERROR: Visited Area Marina (Col. 61) means Visited Project Marina (Col. 30)"},
                  "30,61"};
const Expected a10 =
    area("ERROR: Number Boating at Area (Col. 62-63) exceeds", people.c_str(), "18-19,62-63");
const Expected a11 = area("ERROR: Number Boating at Area (Col. 62-63) exceeds",
                          "       Number at Project (Col. 31-32)", "31-32,62-63");
const Expected a12 =
    area("ERROR: Number Water-skiing at Area (Col. 64-65) exceeds", people.c_str(), "18-19,64-65");
const Expected a13 = area("ERROR: Number Water-skiing at Area (Col. 64-65) exceeds",
                          "       Number Boating (Col. 62-63)", "62-65");
const Expected a14 = area("ERROR: Number Water-skiing at Area (Col. 64-65) exceeds",
                          "       Number at Project (Col. 33-34)", "33-34,64-65");
const Expected a15 =
    area("ERROR: Number Fishing from Boat at Area (Col. 66) exceeds", people.c_str(), "18-19,66");
const Expected a16 = area("ERROR: Number Fishing from Boat at Area (Col. 66) exceeds",
                          "       Number Boating (Col. 62-63)", "62-63,66");
const Expected a17 = area("ERROR: Number Fishing from Boat at Area (Col. 66) exceeds",
                          "       Number at Project (Col. 35)", "35,66");
const Expected a18 =
    area("ERROR: Number Fishing from Shore at Area (Col. 67) exceeds", people.c_str(), "18-19,67");
const Expected a19 = area("ERROR: Number Fishing from Shore at Area (Col. 67) exceeds",
                          "       Number at Project (Col. 36)", "36,67");
const Expected a20 =
    area("ERROR: Number Swimming at Area (Col. 68-69) exceeds", people.c_str(), "18-19,68-69");
const Expected a21 = area("ERROR: Number Swimming at Area (Col. 68-69) exceeds",
                          "       Number at Project (Col. 37-38)", "37-38,68-69");
const Expected a22 =
    area("ERROR: Number Using ORVs at Area (Col. 70) exceeds", people.c_str(), "18-19,70");
const Expected a23 = area("ERROR: Number Using ORVs at Area (Col. 70) exceeds",
                          "       Number at Project (Col. 39)", "39,70");
const Expected a24 =
    area("ERROR: Number Hiking at Area (Col. 71) exceeds", people.c_str(), "18-19,71");
const Expected a25 = area("ERROR: Number Hiking at Area (Col. 71) exceeds",
                          "       Number at Project (Col. 40)", "40,71");
const Expected a26 = area("ERROR: Number in Other Activities at Area (Col. 72-73) exceeds",
                          people.c_str(), "18-19,72-73");
// An area count in 72-73 may be matched by the seasonal columns 42-45 as well as by 47-48. One
// person there passes with 1 in column 42, but fails when the project's extra person is a swimmer
// in 37-38.
const Expected a27 =
    area("ERROR: Number in Other Activities at Area (Col. 72-73) exceeds",
         "       Project other & seasonal activities (Col. 47-48 and 42-45)", "42-45,47-48,72-73");
const Expected a28 =
    area("ERROR: Number Sightseeing at Area (Col. 74-75) exceeds", people.c_str(), "18-19,74-75");
// Counts are compared, not mere presence: 3 sightseers at the project and 2 in the area still give
// this finding, while 3 and 3 do not.
const Expected a29 = area("ERROR: If Sightseeing at Project (Col. 49-50), must be",
                          "       Sightseeing at Area (Col. 74-75)", "49-50,74-75");
// Camping in the area also keeps rules 31 and 33 quiet: in this rule's case 2 picnickers and 1
// sightseer make 3, more than the 2 people and the project's sum of 2, yet this is the one
// finding.
const Expected a30 = area("ERROR: Visitors at the Area are not Sightseeing (Col. 74-75)",
                          "       if Camping at the Area (Col. 21)", "21,74-75");
const Expected a31 =
    area("ERROR: Sightseers (Col. 74-75) and any Others at Area (Col. 57-58,62-63,",
         "67-73) cannot exceed Number of People (Col. 18-19)", "18-19,57-58,62-63,67-75");
// With 3 people, 2 picnickers in both places and 1 swimmer at the project only, the project sum
// reaches 3 and passes, while the area sum stays at 2 and is reported.
const Expected a32{{"ERROR: Number Engaging in Area Activities (Col. 57-58,62-63,67-75)",
                    "       is less than Number of People (Col. 18-19)",
                    "       --Note: Waterskiing and fishing from boat are counted in Boating"},
                   "18-19,57-58,62-63,67-75"};
// An area sum of 3 (2 picnickers, 1 swimmer) against a project sum of 2 gives this. For a party
// camping at the project, 1 picnicker and 1 sightseer in the area against 1 picnicker at the
// project do not.
const Expected a33{{"ERROR: Number Engaging in Area Activities (Col. 57-58,62-63,67-75) exceeds",
                    "       Number in Project Activities (Col. 26-27,31-32,36-50)"},
                   "26-27,31-32,36-50,57-58,62-63,67-75"};

// The only-area rules.
Expected only_area(const char* first, const char* second, const char* marks) {
    // The fixed opening takes 36 characters of the first line, so the first argument starts at the
    // activity. The second is the whole next line, with its seven leading blanks.
    return {{std::string("ERROR: Only Area Visited (Col. 56), ") + first, second}, marks};
}
// The area count must equal the project's or be 0: with 2 at the project, 1 in the area is
// reported, while 2 or 0 is not.
const Expected o1 =
    only_area("Number Picnicking at Area (Col. 57-58)",
              "       differs from Number at Project (Col. 26-27) or 0", "26-27,56-58");
// Works one way: area use without project use is reported, project use without area use is not.
const Expected o2 = only_area("Used Area Picnic Facilities (Col. 59)",
                              "       differs at Project (Col. 28)", "28,56,59");
const Expected o3 =
    only_area("Used Area Launch Ramp (Col. 60)", "       differs at Project (Col. 29)", "29,56,60");
const Expected o4 = only_area("Visited Area Marina or Dock (Col. 61)",
                              "       differs at Project (Col. 30)", "30,56,61");
const Expected o5 = only_area("Number Boating at Area (Col. 62-63)",
                              "       differs at Project (Col. 31-32)", "31-32,56,62-63");
const Expected o6 = only_area("Number Water-skiing at Area (Col. 64-65)",
                              "       differs at Project (Col. 33-34)", "33-34,56,64-65");
const Expected o7 = only_area("Number Boat-Fishing at Area (Col.66)",
                              "       differs at Project (Col. 35)", "35,56,66");
const Expected o8 = only_area("Number Shore-Fishing at Area (Col. 67)",
                              "       differs at Project (Col. 36)", "36,56,67");
const Expected o9 = only_area("Number Swimming at Area (Col. 68-69)",
                              "       differs at Project (Col. 37-38)", "37-38,56,68-69");
const Expected o10 = only_area("Number Using ORVs at Area (Col. 70)",
                               "       differs at Project (Col. 39)", "39,56,70");
const Expected o11 =
    only_area("Number Hiking at Area (Col.71)", "       differs at Project (Col. 40)", "40,56,71");
// 77 characters: the closing parenthesis is cut off.
const Expected o12 = only_area("Number Other Area Activities (Col. 72-73",
                               "       differs at Project (Col. 47-48)", "47-48,56,72-73");
const Expected o13 = only_area("Number Area Sightseeing (Col. 74-75)",
                               "       differs at Project (Col. 49-50)", "49-50,56,74-75");

class DataRulesTest : public CheckerTest {
protected:
    // Puts the case's values on its base line, checks that line under clean_header(), then
    // compares the blocks, the report's closing lines and both error flags. Messages and columns
    // are compared apart, so one case can show several mismatches.
    void expect_findings(const Case& c) {
        SCOPED_TRACE(c.name);
        // The fixture refreshes the globals once per test, but a test runs its whole table of
        // cases. Without this, a flag such as FILEERROR set by one case could still be set in the
        // next.
        make_fresh_globals();
        std::string data = c.base();
        // with() takes a braced list, which a vector cannot be turned into, so the values go on
        // one at a time, in their order.
        for (const Put& put : c.puts) data = with(data, {put});
        const std::vector<std::string> report = check_data_line(clean_header(), data);
        const std::vector<Finding> found = findings_in(report);
        // A wrong count must stop here, because the loop indexes c.findings by the blocks found.
        // ASSERT leaves just this function, so the later cases of the table still run.
        ASSERT_EQ(found.size(), c.findings.size()) << ::testing::PrintToString(report);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Expected& expected = c.findings[i];
            std::vector<std::string> lines = expected.messages;
            lines.push_back(data);  // the checked line
            EXPECT_EQ(found[i].lines, lines) << "finding " << i + 1;
            if (*expected.marks != '\0') {
                EXPECT_EQ(found[i].marks, columns(expected.marks)) << "finding " << i + 1;
            }
        }
        if (c.findings.empty()) {
            EXPECT_TRUE(report.empty()) << ::testing::PrintToString(report);
        } else {
            ASSERT_GE(report.size(), 2u);
            // The line number stands second to last, after the blocks. Its 2 is the LINECOUNT set
            // by check_data_line. The size check before it keeps size() - 2 from wrapping.
            EXPECT_EQ(report[report.size() - 2], "                       Line 2");
            EXPECT_EQ(report.back(), std::string(75, '-'));
        }
        // The first message line tells a warning from an error. all_of is true for an empty list,
        // so a line without findings also expects FILEERROR to be false.
        const bool warnings_only =
            std::all_of(c.findings.begin(), c.findings.end(),
                        [](const Expected& e) { return e.messages[0].starts_with("WARNING:"); });
        EXPECT_EQ(globals().FILEERROR, !warnings_only);
        // Unlike FILEERROR, this flag is set by warnings too: six axles alone give DATAERROR true
        // and FILEERROR false.
        EXPECT_EQ(globals().DATAERROR, !c.findings.empty());
    }
};

TEST_F(DataRulesTest, EveryLineAndFullRecordRules) {
    // Columns 12 and 41 hold no value in clean_data(), so the X and the minus sign put there give
    // this finding and no other.
    Expected letters = invalid_characters;
    letters.marks = "12,41";
    // Many cases alter more than the tested column to keep other rules quiet. With 10 people,
    // columns 26-27 and 57-58 also go to 10, so both activity sums still reach the party. With 15
    // nights, both camping columns are 1 and the hours 0. A ZIP code of zeros counts as not
    // recorded, just like blanks.
    const Case cases[] = {
        {"clean", {}, {}},
        {"a letter and a minus sign", {{12, "X"}, {41, "-"}}, {letters}},
        {"project WULK", {{1, "12346"}}, {project_wulk}},
        {"area WULK", {{6, "679"}}, {area_wulk}},
        {"day type", {{9, "2"}}, {day_type}},
        {"season", {{10, "3"}}, {season}},
        {"six axles", {{14, "6"}}, {axles}},
        {"NRV column", {{15, "2"}}, {{{"ERROR: NRV (Col. 15) should be 0 or 1"}, "15"}}},
        {"project camping column",
         {{20, "2"}},
         {{{"ERROR: Project Camping (Col. 20) should be 0 or 1"}, "20"}}},
        {"area camping column",
         {{21, "2"}},
         {{{"ERROR: Area Camping (Col. 21) should be 0 or 1"}, "21"}}},
        {"picnic facility column",
         {{28, "2"}},
         {{{"ERROR: Project Picnic Facility Use (Col. 28) should be 0 or 1"}, "28"}}},
        {"launch ramp column",
         {{29, "2"}},
         {{{"ERROR: Launch Ramp Use (Col. 29) should be 0 or 1"}, "29"}}},
        {"marina column",
         {{30, "2"}},
         {{{"ERROR: Visit to Marina (Col. 30) should be 0 or 1"}, "30"}}},
        {"only-area column",
         {{56, "2"}},
         {{{"ERROR: Only Area Visited (Col. 56) should be 0 or 1"}, "56"}}},
        {"no people", {{18, " 0"}, {26, " 0"}, {57, " 0"}}, {people_zero}},
        {"ten people", {{18, "10"}, {26, "10"}, {57, "10"}}, {many_people}},
        {"fifteen nights", {{20, "1"}, {21, "1"}, {22, "15"}, {24, " 0"}}, {many_nights}},
        {"fifteen hours", {{24, "15"}}, {many_hours}},
        {"area camping without project camping",
         {{21, "1"}, {22, " 2"}, {24, " 0"}},
         {camping_logic}},
        {"area camping without nights", {{20, "1"}, {21, "1"}, {24, " 0"}}, {nights_recorded}},
        {"nights without area camping", {{22, " 2"}}, {nights_zero}},
        {"one person, no camping, no nights and no hours",
         {{18, " 1"}, {24, " 0"}, {26, " 1"}, {57, " 1"}},
         {hours_recorded}},
        {"area camping with hours", {{20, "1"}, {21, "1"}, {22, " 2"}}, {hours_zero}},
        {"ZIP code of zeros", {{51, "00000"}}, {zip_code}},
        {"ZIP code of blanks", {{51, "     "}}, {zip_code}},
    };
    for (const Case& c : cases) expect_findings(c);
}

TEST_F(DataRulesTest, ProjectRules) {
    // The base line has two people, both picnicking. Where a finding cannot stand alone, its
    // companions are listed too: 3 sightseers in 49-50 exceed the 2 people (17), make 3 + 2 = 5
    // with the picnickers (19), and have no match in the area (area rule 29). A 1 in column 56
    // keeps the area rules out, so case 20 can raise the party to 3 without also giving area rule
    // 32.
    const Case cases[] = {
        {"1", {{26, " 3"}}, {p1}},
        {"2", {{28, "1"}, {26, " 0"}, {37, " 2"}, {57, " 0"}, {68, " 2"}}, {p2}},
        {"3", {{31, " 3"}}, {p3}},
        {"4, and 3 with it", {{31, " 3"}, {33, " 3"}}, {p3, p4}},
        {"5", {{33, " 1"}}, {p5}},
        {"6, and 3 with it", {{31, " 3"}, {35, "3"}}, {p3, p6}},
        {"7", {{35, "1"}}, {p7}},
        {"8", {{36, "3"}}, {p8}},
        {"9", {{37, " 3"}}, {p9}},
        {"10", {{39, "3"}}, {p10}},
        {"11", {{40, "3"}}, {p11}},
        {"12", {{42, "3"}}, {p12}},
        {"13", {{43, "3"}}, {p13}},
        {"14", {{44, "3"}}, {p14}},
        {"15", {{45, "3"}}, {p15}},
        {"16", {{47, " 3"}}, {p16}},
        {"17, with 19 and area rule 29", {{49, " 3"}}, {p17, p19, a29}},
        {"18", {{20, "1"}, {26, " 1"}, {49, " 1"}, {57, " 1"}, {74, " 1"}}, {p18}},
        {"19", {{49, " 1"}, {57, " 1"}, {74, " 1"}}, {p19}},
        {"20 (only the area visited, so no area rules)", {{18, " 3"}, {56, "1"}}, {p20}},
        // Two picnicking and two boating, three people: the sum is not below
        // three, and each count is within it.
        {"three people, two picnicking, two boating", {{18, " 3"}, {31, " 2"}, {62, " 1"}}, {}},
        {"one water-skier, no boaters, three people (only the area visited)",
         {{18, " 3"}, {26, " 0"}, {33, " 1"}, {56, "1"}, {57, " 0"}},
         {p5, p20}},
        {"a sightseer and a boater, two people",
         {{26, " 0"}, {31, " 1"}, {49, " 1"}, {56, "1"}, {57, " 0"}, {62, " 1"}, {74, " 1"}},
         {}},
        {"a sightseer and a boater, one person",
         {{18, " 1"},
          {26, " 0"},
          {31, " 1"},
          {49, " 1"},
          {56, "1"},
          {57, " 0"},
          {62, " 1"},
          {74, " 1"}},
         {p19}},
        {"nobody in a project activity, two people, project camping",
         {{20, "1"}, {26, " 0"}, {56, "1"}, {57, " 0"}},
         {}},
    };
    for (const Case& c : cases) expect_findings(c);
}

TEST_F(DataRulesTest, AreaRules) {
    // An added project swimmer often balances the sums: 1 boater in the area makes the area sum 3,
    // and a swimmer in 37-38 lifts the project sum from 2 to 3, so rule 11 comes without rule 33.
    // Three water-skiers in the area break 12, 13 and 14 at once, being more than 2 people, 0 area
    // boaters and 0 project skiers. Cases 13 and 14 each supply what the other rules ask for, to
    // leave one finding.
    const Case cases[] = {
        {"1", {{59, "2"}}, {a1}},
        {"2", {{60, "2"}}, {a2}},
        {"3", {{61, "2"}}, {a3}},
        {"4, with project rule 1", {{26, " 3"}, {57, " 3"}}, {p1, a4}},
        {"5", {{26, " 1"}, {37, " 1"}}, {a5}},
        {"6", {{59, "1"}}, {a6}},
        {"7", {{28, "1"}, {59, "1"}, {57, " 0"}, {37, " 2"}, {68, " 2"}}, {a7}},
        {"8", {{60, "1"}}, {a8}},
        {"9", {{61, "1"}}, {a9}},
        {"10, with project rule 3", {{31, " 3"}, {62, " 3"}}, {p3, a10}},
        {"11", {{62, " 1"}, {37, " 1"}}, {a11}},
        {"12, with 13 and 14", {{64, " 3"}}, {a12, a13, a14}},
        {"13", {{31, " 1"}, {33, " 1"}, {64, " 1"}}, {a13}},
        {"14", {{31, " 1"}, {62, " 1"}, {64, " 1"}}, {a14}},
        {"15, with 16 and 17", {{66, "3"}}, {a15, a16, a17}},
        {"16", {{31, " 1"}, {35, "1"}, {66, "1"}}, {a16}},
        {"17", {{31, " 1"}, {62, " 1"}, {66, "1"}}, {a17}},
        {"18, with project rule 8", {{36, "3"}, {67, "3"}}, {p8, a18}},
        {"19", {{37, " 1"}, {67, "1"}}, {a19}},
        {"20, with project rule 9", {{37, " 3"}, {68, " 3"}}, {p9, a20}},
        {"21", {{36, "1"}, {68, " 1"}}, {a21}},
        {"22, with project rule 10", {{39, "3"}, {70, "3"}}, {p10, a22}},
        {"23", {{37, " 1"}, {70, "1"}}, {a23}},
        {"24, with project rule 11", {{40, "3"}, {71, "3"}}, {p11, a24}},
        {"25", {{37, " 1"}, {71, "1"}}, {a25}},
        {"26, with project rule 16", {{47, " 3"}, {72, " 3"}}, {p16, a26}},
        {"27", {{37, " 1"}, {72, " 1"}}, {a27}},
        {"other area activity within the project's seasonal ones", {{42, "1"}, {72, " 1"}}, {}},
        {"28, with project rules 17 and 19 and area rule 31",
         {{49, " 3"}, {74, " 3"}},
         {p17, p19, a28, a31}},
        {"29", {{26, " 1"}, {37, " 1"}, {49, " 1"}, {57, " 1"}, {68, " 1"}}, {a29}},
        {"three sightseers at the project, two in the area",
         {{18, " 5"}, {26, " 1"}, {37, " 2"}, {49, " 3"}, {57, " 1"}, {68, " 2"}, {74, " 2"}},
         {a29}},
        {"30", {{20, "1"}, {21, "1"}, {22, " 2"}, {24, " 0"}, {74, " 1"}}, {a30}},
        {"31", {{37, " 1"}, {74, " 1"}}, {a31}},
        {"32", {{18, " 3"}, {37, " 1"}}, {a32}},
        {"33, with 21", {{68, " 1"}}, {a21, a33}},
        {"no 33 for sightseers in the area of a camping party",
         {{20, "1"}, {26, " 1"}, {49, " 0"}, {57, " 1"}, {74, " 1"}},
         {}},
    };
    for (const Case& c : cases) expect_findings(c);
}

TEST_F(DataRulesTest, OnlyAreaRules) {
    // A 1 in column 56 puts this group in place of the area rules: 1 swimmer in the area and none
    // at the project gives rule 9 here, where area rules 21 and 33 would otherwise report. The
    // unaltered counts, 2 picnickers in both places, pass.
    const Case cases[] = {
        {"1", {{56, "1"}, {57, " 1"}}, {o1}},
        {"2", {{56, "1"}, {59, "1"}}, {o2}},
        {"3", {{56, "1"}, {60, "1"}}, {o3}},
        {"4", {{56, "1"}, {61, "1"}}, {o4}},
        {"5", {{56, "1"}, {62, " 1"}}, {o5}},
        {"6", {{56, "1"}, {64, " 1"}}, {o6}},
        {"7", {{56, "1"}, {66, "1"}}, {o7}},
        {"8", {{56, "1"}, {67, "1"}}, {o8}},
        {"9", {{56, "1"}, {68, " 1"}}, {o9}},
        {"10", {{56, "1"}, {70, "1"}}, {o10}},
        {"11", {{56, "1"}, {71, "1"}}, {o11}},
        {"12", {{56, "1"}, {72, " 1"}}, {o12}},
        {"13", {{56, "1"}, {74, " 1"}}, {o13}},
        {"the same numbers at area and project", {{56, "1"}}, {}},
        {"two in the area, none at the project", {{56, "1"}, {26, " 0"}, {37, " 2"}}, {o1}},
        {"none in the area, whatever the project", {{56, "1"}, {57, " 0"}}, {}},
        {"facility used at the project only", {{56, "1"}, {28, "1"}}, {}},
    };
    for (const Case& c : cases) expect_findings(c);
}

// The short records are built on a passed vehicle's line, which carries
// nothing after column 14.
TEST_F(DataRulesTest, Branches) {
    // Column 14 at 0 or blank makes a passed vehicle, and 1 in column 15 a non-recreation one;
    // data further right is then itself the error, marked where it stands. A 1 in column 16 alone
    // drops the project rules but keeps the area rules: 0 picnickers at the project and 2 in the
    // area give area rules 5 and 33, but not project rule 20. With column 56 also set the project
    // rules apply again: 3 picnickers among 2 people give rule 1, and 2 against 3 gives only-area
    // rule 1.
    const Case cases[] = {
        {"passed vehicle, nothing after column 14", {}, {}, passed_vehicle},
        {"blank axles read 0: a passed vehicle", {{14, " "}}, {}, passed_vehicle},
        {"passed vehicle with data in column 15",
         {{15, "1"}},
         {{beyond_short_record, "15"}},
         passed_vehicle},
        {"non-recreation vehicle with data in column 20: nothing about camping",
         {{14, "2"}, {15, "1"}, {20, "2"}},
         {{beyond_short_record, "20"}},
         passed_vehicle},
        {"returning to area and project, data from column 18 on",
         {{14, "2"}, {16, "1"}, {17, "1"}, {18, "1"}, {40, "7"}},
         {{beyond_short_record, "18,40"}},
         passed_vehicle},
        {"returning to the area only: no column scan",
         {{14, "2"}, {17, "1"}, {20, "1"}},
         {returning_to_area_only},
         passed_vehicle},
        {"a non-recreation vehicle with six axles: the axle warning, no full-record rule",
         {{14, "6"}, {15, "1"}},
         {axles},
         passed_vehicle},
        {"returning to the project only: no project rules, area rules against them",
         {{16, "1"}, {26, " 0"}},
         {a5, a33}},
        {"returning to the project, only the area visited: project rules",
         {{16, "1"}, {56, "1"}, {26, " 3"}},
         {p1, o1}},
        {"camping at the project only", {{20, "1"}}, {}},
        {"camping at the area only", {{21, "1"}}, {camping_logic, nights_recorded, hours_zero}},
        {"camping at both, two nights, no hours",
         {{20, "1"}, {21, "1"}, {22, " 2"}, {24, " 0"}},
         {}},
        {"camping at neither, no hours", {{24, " 0"}}, {hours_recorded}},
    };
    for (const Case& c : cases) expect_findings(c);
}

}  // namespace
}  // namespace zarn::checker
