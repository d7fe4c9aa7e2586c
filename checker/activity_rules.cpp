// The activity counts of a full record: each against the number of people,
// against one another, and the area's against the project's. Counts are
// bytes; their sums cannot overflow an int.

#include "checker/data_rules.h"
#include "checker/findings.h"

namespace zarn::checker {

namespace {

constexpr std::string_view exceeds_people = "       Number of People (Col. 18-19)";

// Water-skiers and those fishing from a boat are left out because they are already among the
// boaters. Someone who does two things is counted twice, so the sum may rightly exceed the number
// of people; only a sum below it is an error. Twelve bytes add up to at most 3060.
int project_sum(const DATAREC& d) {
    return d.PRNUMPICNIC + d.PRNUMBOAT + d.PRNUMSHOREFISH + d.PRNUMSWIM + d.PRNUMORVRIDE +
           d.PRNUMHIKE + d.PRNUMHUNT + d.PRNUMICEFISH + d.PRNUMSNOWMOBILE + d.PRNUMCCSKI +
           d.PRNUMOTHER + d.PRNUMSIGHTSEE;
}

// Hunting, ice fishing, snowmobiling and cross country skiing have no term here, as the area has
// no counts of its own for them. Water-skiing and fishing from a boat are left out as in
// project_sum.
int area_sum(const DATAREC& d) {
    return d.ARNUMPICNIC + d.ARNUMBOAT + d.ARNUMSHOREFISH + d.ARNUMSWIM + d.ARNUMORVRIDE +
           d.ARNUMHIKE + d.ARNUMOTHER + d.ARNUMSIGHTSEE;
}

// Whether some count together with the sightseers outnumbers the people.
bool sightseers_overlap(std::initializer_list<std::uint8_t> counts, std::uint8_t sightseers,
                        std::uint8_t people) {
    // The counts are taken one at a time, not added up, since the same person may both swim and
    // hike. With 4 people and 3 sightseers, 1 swimmer passes (4) and 2 do not (5). The bytes are
    // widened to int before the addition, so 200 + 100 is 300 and does not wrap.
    for (const std::uint8_t count : counts) {
        if (count + sightseers > people) return true;
    }
    return false;
}

// The columns of every project count and of the number of people.
const std::initializer_list<Columns> project_sum_columns = {{18, 19}, {26, 27}, {31, 32}, {36, 50}};
// Those of every area count counted in the area sum, and of the people.
const std::initializer_list<Columns> area_sum_columns = {{18, 19}, {57, 58}, {62, 63}, {67, 75}};

}  // namespace

// The tests are independent: none returns early, so one wrong count can raise several findings, in
// the order written here. With no people recorded, any count above 0 is an error. The first
// argument of a finding is the condition of the error, not of a good record.
void check_project_activities(const DATAREC& d) {
    const std::uint8_t people = d.NUMPEOPLE;
    finding(d.PRNUMPICNIC > people, {{26, 27}, {18, 19}},
            "ERROR: Number Picnicking at Project (Col. 26-27) exceeds", exceeds_people);
    // Only this direction is an error: people may picnic without using the facilities.
    finding(d.PRUSEDPICNIC && d.PRNUMPICNIC == 0, {{26, 28}},
            "ERROR: No Picnic Facility Use (Col.28)",
            "       if Number Picnicking at Project (Col. 26-27) = 0");
    finding(d.PRNUMBOAT > people, {{31, 32}, {18, 19}},
            "ERROR: Number Boating at Project (Col. 31-32) exceeds", exceeds_people);
    finding(d.PRNUMWATERSKI > people, {{33, 34}, {18, 19}},
            "ERROR: Number Water-skiing at Project (Col. 33-34) exceeds", exceeds_people);
    // Water-skiers are a part of the boaters, so they are held against the boaters as well as the
    // people. With 4 people, 2 boaters and 3 skiers the test before this one passes and this one
    // finds the error.
    finding(d.PRNUMWATERSKI > d.PRNUMBOAT, {{33, 34}, {31, 32}},
            "ERROR: Number Water-skiing at Project (Col. 33-34) exceeds",
            "       Number of Boaters (Col. 31-32)");
    finding(d.PRNUMBOATFISH > people, {35, {18, 19}},
            "ERROR: Number Fishing from Boat at Project (Col. 35) exceeds", exceeds_people);
    finding(d.PRNUMBOATFISH > d.PRNUMBOAT, {35, {31, 32}},
            "ERROR: Number Fishing from Boat at Project (Col. 35) exceeds",
            "       Number of Boaters (Col. 31-32)");
    finding(d.PRNUMSHOREFISH > people, {36, {18, 19}},
            "ERROR: Number Fishing from Shore at Project (Col. 36) exceeds", exceeds_people);
    finding(d.PRNUMSWIM > people, {{37, 38}, {18, 19}},
            "ERROR: Number Swimming at Project (Col. 37-38) exceeds", exceeds_people);
    finding(d.PRNUMORVRIDE > people, {39, {18, 19}},
            "ERROR: Number Using ORVs at Project (Col. 39) exceeds", exceeds_people);
    finding(d.PRNUMHIKE > people, {40, {18, 19}},
            "ERROR: Number Hiking at Project (Col. 40) exceeds", " Number of People (Col. 18-19)");
    finding(d.PRNUMHUNT > people, {42, {18, 19}},
            "ERROR: Number Hunting at Project (Col. 42) exceeds", exceeds_people);
    finding(d.PRNUMICEFISH > people, {43, {18, 19}},
            "ERROR: Number Ice Fishing at Project (Col. 43) exceeds", exceeds_people);
    finding(d.PRNUMSNOWMOBILE > people, {44, {18, 19}},
            "ERROR: Number Snowmobiling at Project (Col. 44) exceeds", exceeds_people);
    finding(d.PRNUMCCSKI > people, {45, {18, 19}},
            "ERROR: Number Cross Country Skiing at Project (Col. 45) exceeds", exceeds_people);
    finding(d.PRNUMOTHER > people, {{47, 48}, {18, 19}},
            "ERROR: Number in Other Activities at Project (Col. 47-48) exceeds", exceeds_people);
    finding(d.PRNUMSIGHTSEE > people, {{49, 50}, {18, 19}},
            "ERROR: Number Sightseeing at Project (Col. 49-50) exceeds", exceeds_people);
    // Sightseeing stands for doing nothing else, and camping already counts as something, so a
    // project camper's record must have 0 here.
    finding(d.CAMPEDATPR && d.PRNUMSIGHTSEE != 0, {20, {49, 50}},
            "ERROR: Visitors at the Project are not Sightseeing (Col. 49-50)",
            "       if Project Camping (Col. 20)");
    // Without sightseers the overlap would only repeat the tests of the single counts against the
    // people, so it is asked for only above 0. Skiers and boat fishers are not in the list, since
    // the boaters stand for them.
    finding(d.PRNUMSIGHTSEE > 0 &&
                sightseers_overlap({d.PRNUMPICNIC, d.PRNUMBOAT, d.PRNUMSHOREFISH, d.PRNUMSWIM,
                                    d.PRNUMORVRIDE, d.PRNUMHIKE, d.PRNUMHUNT, d.PRNUMICEFISH,
                                    d.PRNUMSNOWMOBILE, d.PRNUMCCSKI, d.PRNUMOTHER},
                                   d.PRNUMSIGHTSEE, people),
            project_sum_columns,
            "ERROR: Sightseeers(Col. 49-50) and any other activity(Col. 26-27,",
            "       31-32,36-48) cannot exceed Number of People (Col. 18-19)");
    // Everyone must be accounted for by some activity unless they camped. With 4 people, 2
    // picnicking and 1 swimming, the sum of 3 is an error; with project camping set it is not. A
    // sum of 6 passes here, as people may do several things.
    finding(people > project_sum(d) && !d.CAMPEDATPR, project_sum_columns,
            "ERROR: Number Engaging in Project Activities (Col. 26-27,31-32,36-50)",
            "       is less than Number of People (Col. 18-19)",
            "       --Note: Waterskiing and fishing from boat are counted in Boating");
}

// Counts are held against the people and then against the project's, since the area is a part of
// the project; sightseeing is the exception. A count above both raises both findings.
void check_area_activities(const DATAREC& d) {
    const std::uint8_t people = d.NUMPEOPLE;
    // The three flags are tested on the column's own text, because a bool in the record can no
    // longer show that something other than 0, 1 or blank was entered. column() is not given the
    // record, so the text it reads must belong to the same record as `d`.
    finding(!is_zero_one_or_blank(column(59)), {59},
            "ERROR: Area Picnic Facility Use (Col. 59) should be 0 or 1");
    finding(!is_zero_one_or_blank(column(60)), {60},
            "ERROR: Area Launch Ramp Use (Col. 60) should be 0 or 1");
    finding(!is_zero_one_or_blank(column(61)), {61},
            "ERROR: Area Marina Visit (Col. 61) should be 0 or 1");
    finding(d.ARNUMPICNIC > people, {{57, 58}, {18, 19}},
            "ERROR: Number Picnicking at Area (Col. 57-58) exceeds", exceeds_people);
    finding(d.ARNUMPICNIC > d.PRNUMPICNIC, {{57, 58}, {26, 27}},
            "ERROR: Number Picnicking at Area (Col. 57-58) exceeds",
            "       Number at Project (Col. 26-27)");
    // The use of a facility at the area implies its use at the project, but not the reverse: the
    // project's may have been used at another area. The ramp and marina tests below follow the
    // same rule.
    finding(d.ARUSEDPICNIC && !d.PRUSEDPICNIC, {59, 28},
            "ERROR: Area Picnic Facility Users (Col. 59) must use",
            "       Project Facilities (Col. 28)");
    finding(d.ARUSEDPICNIC && d.ARNUMPICNIC == 0, {59, {57, 58}},
            "ERROR: If Number Picnicking in Area (Col. 57-58) is 0,",
            "       Area Picnic Facilities (Col. 59) Unused");
    finding(d.ARUSEDRAMP && !d.PRUSEDRAMP, {60, 29},
            "ERROR: Area Launch Ramp Used (Col. 60) means Project Ramp Used (Col. 29)");
    finding(d.ARUSEDMARINA && !d.PRUSEDMARINA, {61, 30},
            "ERROR: Visited Area Marina (Col. 61) means Visited Project Marina (Col. 30)");
    finding(d.ARNUMBOAT > people, {{62, 63}, {18, 19}},
            "ERROR: Number Boating at Area (Col. 62-63) exceeds", exceeds_people);
    finding(d.ARNUMBOAT > d.PRNUMBOAT, {{62, 63}, {31, 32}},
            "ERROR: Number Boating at Area (Col. 62-63) exceeds",
            "       Number at Project (Col. 31-32)");
    finding(d.ARNUMWATERSKI > people, {{64, 65}, {18, 19}},
            "ERROR: Number Water-skiing at Area (Col. 64-65) exceeds", exceeds_people);
    // Skiers have three limits: the people, the area's boaters and the project's skiers. With 4
    // people, 3 boaters at the area and 2 skiers at the project, 3 skiers at the area pass the
    // first two and fail the third.
    finding(d.ARNUMWATERSKI > d.ARNUMBOAT, {{64, 65}, {62, 63}},
            "ERROR: Number Water-skiing at Area (Col. 64-65) exceeds",
            "       Number Boating (Col. 62-63)");
    finding(d.ARNUMWATERSKI > d.PRNUMWATERSKI, {{64, 65}, {33, 34}},
            "ERROR: Number Water-skiing at Area (Col. 64-65) exceeds",
            "       Number at Project (Col. 33-34)");
    finding(d.ARNUMBOATFISH > people, {66, {18, 19}},
            "ERROR: Number Fishing from Boat at Area (Col. 66) exceeds", exceeds_people);
    finding(d.ARNUMBOATFISH > d.ARNUMBOAT, {66, {62, 63}},
            "ERROR: Number Fishing from Boat at Area (Col. 66) exceeds",
            "       Number Boating (Col. 62-63)");
    finding(d.ARNUMBOATFISH > d.PRNUMBOATFISH, {66, 35},
            "ERROR: Number Fishing from Boat at Area (Col. 66) exceeds",
            "       Number at Project (Col. 35)");
    finding(d.ARNUMSHOREFISH > people, {67, {18, 19}},
            "ERROR: Number Fishing from Shore at Area (Col. 67) exceeds", exceeds_people);
    finding(d.ARNUMSHOREFISH > d.PRNUMSHOREFISH, {67, 36},
            "ERROR: Number Fishing from Shore at Area (Col. 67) exceeds",
            "       Number at Project (Col. 36)");
    finding(d.ARNUMSWIM > people, {{68, 69}, {18, 19}},
            "ERROR: Number Swimming at Area (Col. 68-69) exceeds", exceeds_people);
    finding(d.ARNUMSWIM > d.PRNUMSWIM, {{68, 69}, {37, 38}},
            "ERROR: Number Swimming at Area (Col. 68-69) exceeds",
            "       Number at Project (Col. 37-38)");
    finding(d.ARNUMORVRIDE > people, {70, {18, 19}},
            "ERROR: Number Using ORVs at Area (Col. 70) exceeds", exceeds_people);
    finding(d.ARNUMORVRIDE > d.PRNUMORVRIDE, {70, 39},
            "ERROR: Number Using ORVs at Area (Col. 70) exceeds",
            "       Number at Project (Col. 39)");
    finding(d.ARNUMHIKE > people, {71, {18, 19}}, "ERROR: Number Hiking at Area (Col. 71) exceeds",
            exceeds_people);
    finding(d.ARNUMHIKE > d.PRNUMHIKE, {71, 40}, "ERROR: Number Hiking at Area (Col. 71) exceeds",
            "       Number at Project (Col. 40)");
    finding(d.ARNUMOTHER > people, {{72, 73}, {18, 19}},
            "ERROR: Number in Other Activities at Area (Col. 72-73) exceeds", exceeds_people);
    // The project's seasonal activities have no area columns, so at the area they may come under
    // other activities. The count passes when either the project's other count or the seasonal sum
    // covers it; the two are not added together. With 1 other and 3 hunting at the project, 3 at
    // the area pass and 4 do not.
    finding(d.ARNUMOTHER > d.PRNUMOTHER &&
                d.ARNUMOTHER > d.PRNUMHUNT + d.PRNUMICEFISH + d.PRNUMSNOWMOBILE + d.PRNUMCCSKI,
            {{72, 73}, {47, 48}, {42, 45}},
            "ERROR: Number in Other Activities at Area (Col. 72-73) exceeds",
            "       Project other & seasonal activities (Col. 47-48 and 42-45)");
    finding(d.ARNUMSIGHTSEE > people, {{74, 75}, {18, 19}},
            "ERROR: Number Sightseeing at Area (Col. 74-75) exceeds", exceeds_people);
    // Sightseeing runs the opposite way from the other counts: whoever did nothing but sightsee at
    // the project did nothing more at the area, so the area's count may be larger but not smaller.
    // 2 at the project and 1 at the area is an error.
    finding(d.ARNUMSIGHTSEE < d.PRNUMSIGHTSEE, {{74, 75}, {49, 50}},
            "ERROR: If Sightseeing at Project (Col. 49-50), must be",
            "       Sightseeing at Area (Col. 74-75)");
    finding(d.CAMPEDATAR && d.ARNUMSIGHTSEE != 0, {21, {74, 75}},
            "ERROR: Visitors at the Area are not Sightseeing (Col. 74-75)",
            "       if Camping at the Area (Col. 21)");
    // Area campers are left out, as the finding above already reports any sightseers among them.
    // The project's overlap test has no such exception.
    finding(d.ARNUMSIGHTSEE > 0 && !d.CAMPEDATAR &&
                sightseers_overlap({d.ARNUMPICNIC, d.ARNUMBOAT, d.ARNUMSHOREFISH, d.ARNUMSWIM,
                                    d.ARNUMORVRIDE, d.ARNUMHIKE, d.ARNUMOTHER},
                                   d.ARNUMSIGHTSEE, people),
            area_sum_columns,
            "ERROR: Sightseers (Col. 74-75) and any Others at Area (Col. 57-58,62-63,",
            "67-73) cannot exceed Number of People (Col. 18-19)");
    // As for the project, a sum above the number of people passes, and area camping excuses one
    // below it.
    finding(people > area_sum(d) && !d.CAMPEDATAR, area_sum_columns,
            "ERROR: Number Engaging in Area Activities (Col. 57-58,62-63,67-75)",
            "       is less than Number of People (Col. 18-19)",
            "       --Note: Waterskiing and fishing from boat are counted in Boating");
    // Project campers must show no sightseers at the project but may sightsee at the area, so
    // their area sum can rightly be the larger: 4 such campers all sightseeing give 4 at the area
    // against 0 at the project. Hence the second exception; area campers are excused altogether.
    finding(area_sum(d) > project_sum(d) && !d.CAMPEDATAR && !(d.CAMPEDATPR && d.ARNUMSIGHTSEE > 0),
            {{57, 58}, {62, 63}, {67, 75}, {26, 27}, {31, 32}, {36, 50}},
            "ERROR: Number Engaging in Area Activities (Col. 57-58,62-63,67-75) exceeds",
            "       Number in Project Activities (Col. 26-27,31-32,36-50)");
}

namespace {

// An area count or facility flag that must agree with the project's when
// only the area was visited.
struct OnlyAreaRule {
    // A rule fills either the two count pointers or the two flag pointers and leaves the other
    // pair null. A non-null area_count is what marks a count rule, so a rule must not mix the
    // pairs.
    std::uint8_t DATAREC::*area_count = nullptr;
    std::uint8_t DATAREC::*project_count = nullptr;
    bool DATAREC::*area_flag = nullptr;
    bool DATAREC::*project_flag = nullptr;
    Columns area_columns;
    Columns project_columns;
    std::string_view message1;
    std::string_view message2;
};

// The area's member and columns come before the project's. Both members have the same type, so a
// swapped pair would compile and compare the wrong way round.
constexpr OnlyAreaRule count_rule(std::uint8_t DATAREC::*area, std::uint8_t DATAREC::*project,
                                  Columns area_columns, Columns project_columns,
                                  std::string_view message1, std::string_view message2) {
    return {area, project, nullptr, nullptr, area_columns, project_columns, message1, message2};
}

constexpr OnlyAreaRule flag_rule(bool DATAREC::*area, bool DATAREC::*project, Columns area_columns,
                                 Columns project_columns, std::string_view message1,
                                 std::string_view message2) {
    return {nullptr, nullptr, area, project, area_columns, project_columns, message1, message2};
}

// The findings come out in the order of this table. Project activities without an area count, such
// as hunting, have no rule here. A single number stands for one column and a pair for a range,
// first to last.
constexpr OnlyAreaRule only_area_rules[] = {
    count_rule(&DATAREC::ARNUMPICNIC, &DATAREC::PRNUMPICNIC, {57, 58}, {26, 27},
               "ERROR: Only Area Visited (Col. 56), Number Picnicking at Area (Col. 57-58)",
               "       differs from Number at Project (Col. 26-27) or 0"),
    flag_rule(&DATAREC::ARUSEDPICNIC, &DATAREC::PRUSEDPICNIC, 59, 28,
              "ERROR: Only Area Visited (Col. 56), Used Area Picnic Facilities (Col. 59)",
              "       differs at Project (Col. 28)"),
    flag_rule(&DATAREC::ARUSEDRAMP, &DATAREC::PRUSEDRAMP, 60, 29,
              "ERROR: Only Area Visited (Col. 56), Used Area Launch Ramp (Col. 60)",
              "       differs at Project (Col. 29)"),
    flag_rule(&DATAREC::ARUSEDMARINA, &DATAREC::PRUSEDMARINA, 61, 30,
              "ERROR: Only Area Visited (Col. 56), Visited Area Marina or Dock (Col. 61)",
              "       differs at Project (Col. 30)"),
    count_rule(&DATAREC::ARNUMBOAT, &DATAREC::PRNUMBOAT, {62, 63}, {31, 32},
               "ERROR: Only Area Visited (Col. 56), Number Boating at Area (Col. 62-63)",
               "       differs at Project (Col. 31-32)"),
    count_rule(&DATAREC::ARNUMWATERSKI, &DATAREC::PRNUMWATERSKI, {64, 65}, {33, 34},
               "ERROR: Only Area Visited (Col. 56), Number Water-skiing at Area (Col. 64-65)",
               "       differs at Project (Col. 33-34)"),
    count_rule(&DATAREC::ARNUMBOATFISH, &DATAREC::PRNUMBOATFISH, 66, 35,
               "ERROR: Only Area Visited (Col. 56), Number Boat-Fishing at Area (Col.66)",
               "       differs at Project (Col. 35)"),
    count_rule(&DATAREC::ARNUMSHOREFISH, &DATAREC::PRNUMSHOREFISH, 67, 36,
               "ERROR: Only Area Visited (Col. 56), Number Shore-Fishing at Area (Col. 67)",
               "       differs at Project (Col. 36)"),
    count_rule(&DATAREC::ARNUMSWIM, &DATAREC::PRNUMSWIM, {68, 69}, {37, 38},
               "ERROR: Only Area Visited (Col. 56), Number Swimming at Area (Col. 68-69)",
               "       differs at Project (Col. 37-38)"),
    count_rule(&DATAREC::ARNUMORVRIDE, &DATAREC::PRNUMORVRIDE, 70, 39,
               "ERROR: Only Area Visited (Col. 56), Number Using ORVs at Area (Col. 70)",
               "       differs at Project (Col. 39)"),
    count_rule(&DATAREC::ARNUMHIKE, &DATAREC::PRNUMHIKE, 71, 40,
               "ERROR: Only Area Visited (Col. 56), Number Hiking at Area (Col.71)",
               "       differs at Project (Col. 40)"),
    count_rule(&DATAREC::ARNUMOTHER, &DATAREC::PRNUMOTHER, {72, 73}, {47, 48},
               "ERROR: Only Area Visited (Col. 56), Number Other Area Activities (Col. 72-73)",
               "       differs at Project (Col. 47-48)"),
    count_rule(&DATAREC::ARNUMSIGHTSEE, &DATAREC::PRNUMSIGHTSEE, {74, 75}, {49, 50},
               "ERROR: Only Area Visited (Col. 56), Number Area Sightseeing (Col. 74-75)",
               "       differs at Project (Col. 49-50)"),
};

// True means that the rule is broken and its error is due, as finding() expects.
bool only_area_rule_holds(const OnlyAreaRule& rule, const DATAREC& d) {
    if (rule.area_count != nullptr) {
        const std::uint8_t area = d.*rule.area_count;
        // An area count of 0 passes whatever the project's is; any other must equal it. Against 4
        // at the project, 0 and 4 pass, while 3 and 5 are errors. This is stricter than
        // check_area_activities, which lets most counts be smaller than the project's.
        return area != 0 && area != d.*rule.project_count;
    }
    // A flag set at the project alone passes, so only a facility used at the area and not at the
    // project is an error.
    return d.*rule.area_flag && !(d.*rule.project_flag);
}

}  // namespace

// Does not itself test that only the area was visited: the caller must call it for such records
// alone, since elsewhere a smaller area count is quite proper.
void check_only_area_activities(const DATAREC& d) {
    for (const OnlyAreaRule& rule : only_area_rules) {
        // Column 56, which says that only the area was visited, is named in each finding beside
        // the two that disagree, since the mistake may lie in any of the three.
        finding(only_area_rule_holds(rule, d), {56, rule.area_columns, rule.project_columns},
                rule.message1, rule.message2);
    }
}

}  // namespace zarn::checker
