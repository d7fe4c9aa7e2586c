// The header lines: the summary of one header byte for byte, a case per
// code check, and a case per pair rule of a second header against the
// first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_globals.h"
#include "checker/header_rules.h"
#include "checker/survey_file.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"

namespace zarn::checker {
namespace {

// Builds header lines, runs them through the checker's own reader and rules, and compares the
// report file with the text expected. A single header goes through GETHEADER and PRINTHEADERINFO;
// a pair is read into HEADERLINE and HEADERLINE2 and then goes through CHECKHEADER. Both paths
// share the checker's globals, so each run starts with fresh ones, and a test can still look at
// them after the report is returned. The cases change a few columns of a valid header at a time,
// so that each finding can be traced to its columns.
const std::string separator(75, '-');

// Eight lines, beginning with an empty one. The project and area lines are fixed because no code
// check touches columns 1-8 or 26-70. Names print at their full field width, so the blanks at the
// end count: "Lake Orrin" fills 20 columns and "North Shore" 25.
std::vector<std::string> summary(const std::string& season_line, const std::string& date_line,
                                 const std::string& meter_line) {
    return {"",
            separator,
            "         Project Name: Lake Orrin          ",
            "           Area Name: North Shore              ",
            "        Project WULK: 12345      Area WULK: 678",
            season_line,
            date_line,
            meter_line};
}

// The season (column 10) prints before the weekday code (column 9), the reverse of their order in
// the line.
const std::string clean_season = "      Season: Summer  Code: 2   Weekday  Code: 1";
const std::string clean_date = "Survey Date: 6/5/26   Percent of Weekday Traffic: 40%";
const std::string clean_meter =
    "Meter Type: Pneumatic Hose  Code: 1  Traffic Crossing Meter: 2-Way  Code: 2";

class HeaderRulesTest : public CheckerTest {
protected:
    // The report of one header, read as line 1.
    std::vector<std::string> summarise(const std::string& header) {
        // Without fresh globals, the findings and FILEERROR of the case before would leak into
        // this one.
        make_fresh_globals();
        open_survey(header + "\r\n");
        report_to_file();
        Globals& g = globals();
        GETHEADER(g.HEADERLINE);
        g.LINECOUNT = 1;
        PRINTHEADERINFO(g.HEADERLINE);
        return report_lines(report_file());
    }

    // The report of the pair rules: the first header is line 3, the second
    // line 7.
    std::vector<std::string> compare(const std::string& first, const std::string& second) {
        // A test may call this more than once, so nothing of an earlier pair may remain;
        // afterwards globals() describes the last pair only.
        make_fresh_globals();
        open_survey(survey_text({first, second}));
        report_to_file();
        Globals& g = globals();
        GETHEADER(g.HEADERLINE);
        g.SIZE = 3;
        // The second header has to be read last: reading a line also sets GLOBALTEXT, and that is
        // the text a finding shows as the line being checked.
        GETHEADER(g.HEADERLINE2);
        g.LINECOUNT = 7;
        CHECKHEADER();
        // DBLMESS makes a finding show the first header as well. It must be off again after the
        // pair rules, or later findings about a single line would show a header too.
        EXPECT_FALSE(g.DBLMESS);
        return report_lines(report_file());
    }
};

TEST_F(HeaderRulesTest, AValidHeaderGivesItsSummaryAlone) {
    EXPECT_EQ(summarise(clean_header()), summary(clean_season, clean_date, clean_meter));
    EXPECT_FALSE(globals().FILEERROR);
}

// Each case overwrites columns of the valid header and lists the three summary lines that may
// change. The summary is printed even when a code is bad: an unknown season, weekday or meter code
// reads "Invalid" beside its number, while the direction code is printed as it stands, so 3 gives
// "3-Way". Two blanks for the percentage read as 0 and bring only the finding about the
// percentage, none about non-numeric characters. The last case holds valid codes that the clean
// header doesn't use, and expects no finding.
TEST_F(HeaderRulesTest, CodeChecks) {
    const struct {
        const char* name;
        std::vector<Put> puts;
        std::vector<std::string> summary_lines;                     // season, date and meter lines
        std::vector<std::pair<std::string, const char*>> findings;  // message, marks
    } cases[] = {
        {"a letter in column 12: the day reads 0",
         {{12, "X"}},
         {clean_season, "Survey Date: 0/5/26   Percent of Weekday Traffic: 40%", clean_meter},
         {{"ERROR: Invalid Characters (Non-numeric) in Heading", "12"}}},
        {"3 in column 9 and 7 in column 10",
         {{9, "3"}, {10, "7"}},
         {"      Season: Invalid  Code: 7   Invalid  Code: 3", clean_date, clean_meter},
         {{"ERROR: Invalid Weekday-Weekend Code (Col. 9)", "9"},
          {"ERROR: Invalid Season Code (Col. 10)", "10"}}},
        {"no percentage",
         {{17, "  "}},
         {clean_season, "Survey Date: 6/5/26   Percent of Weekday Traffic: 0%", clean_meter},
         {{"ERROR: Percent of Weekday Traffic (Col. 17-18) is Missing or coded 0", "17-18"}}},
        {"3 in column 20",
         {{20, "3"}},
         {clean_season, clean_date,
          "Meter Type: Pneumatic Hose  Code: 1  Traffic Crossing Meter: 3-Way  Code: 3"},
         {{"ERROR: Invalid Code for Direction(s) of Traffic Across Meter (Col. 20)", "20"}}},
        {"3 in column 19",
         {{19, "3"}},
         {clean_season, clean_date,
          "Meter Type: Invalid  Code: 3  Traffic Crossing Meter: 2-Way  Code: 2"},
         {{"ERROR: Invalid Code for Meter Type (Col. 19)", "19"}}},
        {"a magnetic loop, weekend, Holiday",
         {{9, "2"}, {10, "5"}, {19, "2"}},
         {"      Season: Holiday  Code: 5   Weekend  Code: 2", clean_date,
          "Meter Type: Magnetic Loop  Code: 2  Traffic Crossing Meter: 2-Way  Code: 2"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string header = clean_header();
        for (const Put& put : c.puts) header = with(header, {put});
        const std::vector<std::string> report = summarise(header);
        std::vector<std::string> expected =
            summary(c.summary_lines[0], c.summary_lines[1], c.summary_lines[2]);
        // Stops here on a short report, since the next line takes its first eight lines by
        // iterator.
        ASSERT_GE(report.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 8), expected);
        const std::vector<Finding> found = findings_in(report);
        ASSERT_EQ(found.size(), c.findings.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            // A finding's lines are its message and then the header as typed; the ruler below them
            // is compared as marked columns.
            EXPECT_EQ(found[i].lines, (std::vector<std::string>{c.findings[i].first, header}));
            EXPECT_EQ(found[i].marks, columns(c.findings[i].second));
        }
        if (!c.findings.empty()) {
            EXPECT_EQ(report.back(), "                       Line 1");
        }
        // All the findings here are errors, so FILEERROR must be set exactly when a case expects
        // one.
        EXPECT_EQ(globals().FILEERROR, !c.findings.empty());
    }
}

// The second header is the valid weekend header with one field changed, so exactly one rule may
// fire. Names are compared with their case: "lake" against "Lake" is a mismatch. The area name
// case writes "shore" at column 57, right behind "North Shore" in columns 46-56, so the difference
// lies in the tail of the field. In the weekday case the codes must differ, and writing 1 in
// column 9 makes them equal.
TEST_F(HeaderRulesTest, PairRules) {
    const std::string pair_line = "                       Lines 3 and 7";
    const struct {
        const char* name;
        std::vector<Put> puts;  // on the weekend header
        std::vector<std::string> messages;
        const char* marks;
    } cases[] = {
        {"date",
         {{11, "07"}},
         {"ERROR: Date (Col. 11-16) Does Not Match Previous Header"},
         "11-16"},
        {"project name",
         {{26, "lake"}},
         {"ERROR: Project Name (Col. 26-45) Does Not Match Previous Header"},
         "26-45"},
        {"project WULK",
         {{1, "12346"}},
         {"ERROR: Project WULK number (Col. 1-5) Does Not Match Previous Header"},
         "1-5"},
        {"area name",
         {{57, "shore"}},
         {"ERROR: Area Name (Col. 46-70) Does Not Match Previous Header"},
         "46-70"},
        {"area WULK",
         {{6, "679"}},
         {"ERROR: Area WULK (Col. 6-8) Does Not Match Previous Header"},
         "6-8"},
        {"percentage",
         {{17, "41"}},
         {"ERROR: Percent Weekday Traffic (Col. 17-18) Does Not Match Previous Header"},
         "17-18"},
        {"both weekday",
         {{9, "1"}},
         {"ERROR: One Weekday/Weekend Code (Col. 9) differs between Headers"},
         "9"},
        {"season",
         {{10, "3"}},
         {"ERROR: Season Code (Col. 10) Does Not Match Previous Header"},
         "10"},
        {"directions of traffic",
         {{20, "1"}},
         {"ERROR: Code for Direction(s) of Traffic Crossing Meter (Col. 20)",
          "       Does Not Match Previous Header"},
         "20"},
        {"meter type",
         {{19, "2"}},
         {"ERROR: Code for Meter Type (Col. 19) Does Not Match Previous Header"},
         "19"},
    };
    const std::string first = clean_header();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string second = clean_weekend_header();
        for (const Put& put : c.puts) second = with(second, {put});
        const std::vector<std::string> report = compare(first, second);
        const std::vector<Finding> found = findings_in(report);
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(report);
        // A message may take two lines, as for the directions of traffic; both headers follow it,
        // the first one on top.
        std::vector<std::string> lines = c.messages;
        lines.push_back(first);
        lines.push_back(second);
        EXPECT_EQ(found[0].lines, lines);
        EXPECT_EQ(found[0].marks, columns(c.marks));
        EXPECT_EQ(report.back(), pair_line);
    }
}

// Parsed values are compared: a day typed with a leading zero in one header
// and a leading blank in the other matches; the weekend header may come
// first.
TEST_F(HeaderRulesTest, MatchingPairsGiveNothing) {
    EXPECT_TRUE(compare(clean_header(), clean_weekend_header()).empty());
    // "06" and " 6" both parse to day 6, so comparing the text of the columns would wrongly report
    // a mismatch.
    EXPECT_TRUE(compare(clean_weekend_header(), with(clean_header(), {{11, " 6"}})).empty());
    EXPECT_FALSE(globals().FILEERROR);
}

// The first header's line shows as it was read, with what lies past its
// column 76.
TEST_F(HeaderRulesTest, PairBlocksShowTheFirstHeaderWhole) {
    const std::string first = clean_header() + "   remarks";
    // Both headers are weekday headers, which gives the one finding needed to see a block. The
    // second header's "x" in column 90 must not show, because GLOBALTEXT holds 76 columns.
    const std::vector<std::string> report = compare(first, with(clean_header(), {{90, "x"}}));
    const std::vector<Finding> found = findings_in(report);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lines[1], first);
    EXPECT_EQ(found[0].lines[2], clean_header());
}

}  // namespace
}  // namespace zarn::checker
