// Lines of the survey file parsed into their records: every field from its
// columns, short and long lines, and the number reading of the columns.

#include <gtest/gtest.h>

#include <string>

#include "checker/checker_globals.h"
#include "checker/survey_file.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"
#include "toolkit/strings.h"

namespace zarn::checker {
namespace {

// Writes survey lines with known text in known columns, reads them back with GETHEADER and
// GETDATA, and checks both the record and GLOBALTEXT. Each read takes the next line of the open
// survey, so the reads must follow the order in which the lines were written, and a new survey in
// the same test needs fresh globals first. The later tests leave the file aside: they hold the
// column number readers against the toolkit's conversions and try TLSUBSTR at and beyond the ends
// of a line.
class SurveyFileTest : public CheckerTest {};

TEST_F(SurveyFileTest, HeaderFieldsFromTheirColumns) {
    // The nines in columns 21-25 and 71-76 belong to no field and must turn up only in the line's
    // text. They expose a field cut too wide: reading the direction code from columns 20-21 would
    // give 19 instead of 1.
    const std::string header = with("", {{1, "54321"},
                                         {6, "987"},
                                         {9, "2"},
                                         {10, "4"},
                                         {11, "17"},
                                         {13, "11"},
                                         {15, "98"},
                                         {17, "63"},
                                         {19, "2"},
                                         {20, "1"},
                                         {21, "99999"},
                                         {26, "Project Name Twenty!"},
                                         {46, "Area Name Of Twenty-Five."},
                                         {71, "999999"}});
    open_survey(header + "\r\n");
    HEADERREC h;
    GETHEADER(h);
    EXPECT_EQ(h.PRWULK, 54321);
    EXPECT_EQ(h.ARWULK, 987);
    EXPECT_EQ(h.WEEKEND, 2);
    EXPECT_EQ(h.SEASON, 4);
    EXPECT_EQ(h.MONDAYDAY, 17);
    EXPECT_EQ(h.MONDAYMONTH, 11);
    EXPECT_EQ(h.MONDAYYEAR, 98);
    EXPECT_EQ(h.PCTTOTTRAFFIC, 63);
    EXPECT_EQ(h.METERTYPE, 2);
    EXPECT_EQ(h.TRAFFICDIRS, 1);
    EXPECT_EQ(h.PRNAME.view(), "Project Name Twenty!");
    EXPECT_EQ(h.ARNAME.view(), "Area Name Of Twenty-Five.");
    // The header ends exactly at column 76, so neither copy of the line gains padding.
    EXPECT_EQ(h.HDRTEXT.view(), header);
    EXPECT_EQ(globals().GLOBALTEXT.view(), header);
}

TEST_F(SurveyFileTest, DataFieldsFromTheirColumns) {
    // Neighbouring fields get different values, so a field read one column off is noticed. The
    // nines in columns 11-13, 41, 46 and 76 lie outside the fields and must not appear in any of
    // them.
    const std::string data =
        with("", {{1, "54321"},  {6, "987"}, {9, "2"},   {10, "3"},     {11, "999"}, {14, "4"},
                  {15, "101"},   {18, "12"}, {20, "10"}, {22, "13"},    {24, "14"},  {26, "15"},
                  {28, "101"},   {31, "16"}, {33, "17"}, {35, "56"},    {37, "18"},  {39, "789"},
                  {42, "12349"}, {47, "19"}, {49, "21"}, {51, "54 32"}, {56, "1"},   {57, "22"},
                  {59, "010"},   {62, "23"}, {64, "24"}, {66, "56"},    {68, "25"},  {70, "78"},
                  {72, "26"},    {74, "27"}, {76, "9"}});
    // Makes sure the columns add up to a whole line; a shorter one would be padded and the text
    // comparison at the end would fail for the wrong reason.
    ASSERT_EQ(data.size(), 76u);
    open_survey(data + "\r\n");
    DATAREC d;
    GETDATA(d);
    EXPECT_EQ(d.PRWULK, 54321);
    EXPECT_EQ(d.ARWULK, 987);
    EXPECT_EQ(d.WEEKEND, 2);
    EXPECT_EQ(d.SEASON, 3);
    EXPECT_EQ(d.NUMAXLES, 4);
    // Columns 15-17 hold "101": three flags of one column each, so the middle one is false.
    EXPECT_TRUE(d.NONRECREATIONAL);
    EXPECT_FALSE(d.RETURNINGTOPR);
    EXPECT_TRUE(d.RETURNINGTOAR);
    EXPECT_EQ(d.NUMPEOPLE, 12);
    EXPECT_TRUE(d.CAMPEDATPR);
    EXPECT_FALSE(d.CAMPEDATAR);
    EXPECT_EQ(d.CAMPNIGHTS, 13);
    EXPECT_EQ(d.DAYUSEHOURS, 14);
    EXPECT_EQ(d.PRNUMPICNIC, 15);
    EXPECT_TRUE(d.PRUSEDPICNIC);
    EXPECT_FALSE(d.PRUSEDRAMP);
    EXPECT_TRUE(d.PRUSEDMARINA);
    EXPECT_EQ(d.PRNUMBOAT, 16);
    EXPECT_EQ(d.PRNUMWATERSKI, 17);
    // "56" in columns 35-36 is two counts of one digit, 5 and 6, not fifty-six.
    EXPECT_EQ(d.PRNUMBOATFISH, 5);
    EXPECT_EQ(d.PRNUMSHOREFISH, 6);
    EXPECT_EQ(d.PRNUMSWIM, 18);
    EXPECT_EQ(d.PRNUMORVRIDE, 7);
    EXPECT_EQ(d.PRNUMHIKE, 8);
    // Column 41 is skipped between the hike count in column 40 and this one in column 42.
    EXPECT_EQ(d.PRNUMHUNT, 1);
    EXPECT_EQ(d.PRNUMICEFISH, 2);
    EXPECT_EQ(d.PRNUMSNOWMOBILE, 3);
    EXPECT_EQ(d.PRNUMCCSKI, 4);
    EXPECT_EQ(d.PRNUMOTHER, 19);
    EXPECT_EQ(d.PRNUMSIGHTSEE, 21);
    // The zip code is kept as text, inner blank included; read as a number, "54 32" would be 0.
    EXPECT_EQ(d.ZIPCODE.view(), "54 32");
    EXPECT_TRUE(d.ARONLYVISITED);
    EXPECT_EQ(d.ARNUMPICNIC, 22);
    EXPECT_FALSE(d.ARUSEDPICNIC);
    EXPECT_TRUE(d.ARUSEDRAMP);
    EXPECT_FALSE(d.ARUSEDMARINA);
    EXPECT_EQ(d.ARNUMBOAT, 23);
    EXPECT_EQ(d.ARNUMWATERSKI, 24);
    EXPECT_EQ(d.ARNUMBOATFISH, 5);
    EXPECT_EQ(d.ARNUMSHOREFISH, 6);
    EXPECT_EQ(d.ARNUMSWIM, 25);
    EXPECT_EQ(d.ARNUMORVRIDE, 7);
    EXPECT_EQ(d.ARNUMHIKE, 8);
    EXPECT_EQ(d.ARNUMOTHER, 26);
    EXPECT_EQ(d.ARNUMSIGHTSEE, 27);
    EXPECT_EQ(d.DATATEXT.view(), data);
}

// Every line is checked as 76 columns: an empty or short line is padded
// with blanks, a long one keeps its text and gives its first 76 columns.
TEST_F(SurveyFileTest, ShortAndLongLines) {
    const std::string forty = with("", {{1, "12345"}, {40, "7"}});
    const std::string ninety = with(clean_header(), {{90, "x"}});
    // Four lines for four reads: empty, 40 columns, 90 columns, empty. A fifth read then meets the
    // end of the file.
    open_survey("\r\n" + forty + "\r\n" + ninety + "\r\n" + "\r\n");
    Globals& g = globals();

    HEADERREC empty;
    GETHEADER(empty);
    EXPECT_EQ(empty.HDRTEXT.view(), std::string(76, ' '));
    EXPECT_EQ(g.GLOBALTEXT.view(), std::string(76, ' '));
    EXPECT_EQ(empty.PRWULK, 0);
    EXPECT_EQ(empty.WEEKEND, 0);
    // Blank names keep their field width instead of becoming empty strings.
    EXPECT_EQ(empty.PRNAME.view(), std::string(20, ' '));
    EXPECT_EQ(empty.ARNAME.view(), std::string(25, ' '));

    DATAREC short_line;
    GETDATA(short_line);
    EXPECT_EQ(short_line.DATATEXT.view(), forty + std::string(36, ' '));
    EXPECT_EQ(g.GLOBALTEXT.view(), forty + std::string(36, ' '));
    EXPECT_EQ(short_line.PRWULK, 12345);
    EXPECT_EQ(short_line.PRNUMHIKE, 7);
    EXPECT_EQ(short_line.ZIPCODE.view(), "     ");

    HEADERREC long_line;
    GETHEADER(long_line);
    // The record keeps all 90 characters, while GLOBALTEXT, the line that findings show above
    // their ruler, stops at 76.
    EXPECT_EQ(long_line.HDRTEXT.view(), ninety);
    EXPECT_EQ(g.GLOBALTEXT.view(), ninety.substr(0, 76));

    DATAREC empty_data;
    GETDATA(empty_data);
    EXPECT_EQ(empty_data.NUMPEOPLE, 0);
    EXPECT_FALSE(empty_data.CAMPEDATAR);
    EXPECT_EQ(g.GLOBALTEXT.view(), std::string(76, ' '));
    // The end of the file reads as an empty line too.
    DATAREC past_the_end;
    GETDATA(past_the_end);
    EXPECT_EQ(past_the_end.DATATEXT.view(), std::string(76, ' '));
}

// A leading blank is accepted, but a blank after or between digits makes the whole field 0: " 5"
// is 5, while "5 " and "1 2" are 0. A dollar sign starts a hexadecimal number, so "$F" is 15. The
// number of people is an unsigned byte, so "-5" is stored as 256 - 5 = 251; the area number is
// signed with 16 bits and keeps -12.
TEST_F(SurveyFileTest, NumbersFlagsAndSigns) {
    const struct {
        const char* people;  // columns 18-19
        std::uint8_t expected;
    } people[] = {
        {"12", 12},  {" 5", 5}, {"05", 5},  {"5 ", 0}, {"  ", 0},
        {"-5", 251}, {"+7", 7}, {"$F", 15}, {"x1", 0}, {"- ", 0},
    };
    for (const auto& c : people) {
        SCOPED_TRACE(c.people);
        make_fresh_globals();
        open_survey(with(clean_data(), {{18, c.people}}) + "\r\n");
        DATAREC d;
        GETDATA(d);
        EXPECT_EQ(d.NUMPEOPLE, c.expected);
    }
    const struct {
        const char* area;  // columns 6-8
        std::int16_t expected;
    } areas[] = {{"$1F", 31}, {"1 2", 0}, {" 12", 12}, {"-12", -12}};
    for (const auto& c : areas) {
        SCOPED_TRACE(c.area);
        make_fresh_globals();
        open_survey(with(clean_data(), {{6, c.area}}) + "\r\n");
        DATAREC d;
        GETDATA(d);
        EXPECT_EQ(d.ARWULK, c.expected);
    }
    // A flag is true for the character 1 alone; a blank, another digit or a letter all mean false.
    for (const char* column21 : {"1", "0", " ", "2", "Y"}) {
        SCOPED_TRACE(column21);
        make_fresh_globals();
        open_survey(with(clean_data(), {{21, column21}}) + "\r\n");
        DATAREC d;
        GETDATA(d);
        EXPECT_EQ(d.CAMPEDATAR, std::string(column21) == "1");
    }
}

// The columns' own reading of blanks and digits gives what the toolkit
// gives, for every text of one or two characters and for longer texts of
// the characters that matter.
TEST(ColumnNumbers, AgreeWithTheToolkit) {
    // One string is reused throughout, which spares an allocation for each of the many thousand
    // texts.
    std::string text;
    for (int first = 0; first < 256; ++first) {
        text.assign(1, static_cast<char>(first));
        ASSERT_EQ(column_int(text), toolkit::STR_TO_INT(text)) << first;
        for (int second = 0; second < 256; ++second) {
            text.assign({static_cast<char>(first), static_cast<char>(second)});
            ASSERT_EQ(column_int(text), toolkit::STR_TO_INT(text)) << first << " " << second;
            ASSERT_EQ(column_long(text), toolkit::STR_TO_LONG(text)) << first << " " << second;
        }
    }
    // Blank, digits, signs, the hexadecimal mark, a hexadecimal letter in each case and a stray
    // point. Nine characters in lengths 3 to 5 give 729 + 6561 + 59049 = 66339 texts; five columns
    // is the width of the project number.
    const std::string alphabet = " 09+-$aF.";
    for (std::size_t length = 3; length <= 5; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i) combinations *= alphabet.size();
        for (std::size_t n = 0; n < combinations; ++n) {
            text.clear();
            // Reads n as a number in base 9, lowest digit first, so that each n gives a different
            // text. With length 3 and n = 10 the digits are 1, 1 and 0, which gives "00 ".
            for (std::size_t i = 0, rest = n; i < length; ++i, rest /= alphabet.size()) {
                text.push_back(alphabet[rest % alphabet.size()]);
            }
            ASSERT_EQ(column_int(text), toolkit::STR_TO_INT(text)) << text;
            ASSERT_EQ(column_long(text), toolkit::STR_TO_LONG(text)) << text;
        }
    }
    EXPECT_EQ(column_long("99999"), 99999);
    // A value that doesn't fit gives 0, not a wrapped number, so a five-digit field has to be read
    // with column_long.
    EXPECT_EQ(column_int("99999"), 0);  // beyond 16 bits
    EXPECT_EQ(column_long("-1111"), -1111);
}

// A cut of columns never reads outside the line: blanks past the text,
// columns before the first left out.
TEST(Tlsubstr, StaysWithinTheLine) {
    const TEXTLINE line("abc");
    EXPECT_EQ(TLSUBSTR(line, 2, 5), "bc   ");
    EXPECT_EQ(TLSUBSTR(line, 1, 3), "abc");
    // Columns 0 to 2 are asked for; column 0 doesn't exist and isn't replaced by a blank, so the
    // result is shorter than the count.
    EXPECT_EQ(TLSUBSTR(line, 0, 3), "ab");
    EXPECT_EQ(TLSUBSTR(line, -300, 3), "");
    EXPECT_EQ(TLSUBSTR(line, 200, 3), "   ");
    // A start beyond column 255 still gives the full count of blanks.
    EXPECT_EQ(TLSUBSTR(line, 300, 4), "    ");
    EXPECT_EQ(TLSUBSTR(line, 255, 255), std::string(255, ' '));
    const TEXTLINE full(std::string(255, 'x'));
    // Columns 250-255 give six characters; the four past the end are blanks.
    EXPECT_EQ(TLSUBSTR(full, 250, 10), "xxxxxx    ");
}

}  // namespace
}  // namespace zarn::checker
