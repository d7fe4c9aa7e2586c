// Checking a field definition before a table is made of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tbxdbf.h"

namespace zarn::engine {
namespace {

// Runs TB_BUILDFIELD over rows of names, types, widths and decimals and compares each result code
// with the expected one. Every call starts from a field that already holds other values, so a
// success has to replace them and a refusal has to leave the name and type alone. Rows with
// several bad arguments at once pin the order of the checks. A failing row prints itself as the
// call it made.
struct BuildCase {
    std::string name;
    char type;
    int width;
    int dec;
    std::int16_t expected;
    // Rows that expect an error leave this empty, and it is not compared for them.
    std::string stored_name;  // the name the field receives when valid
};

std::ostream& operator<<(std::ostream& out, const BuildCase& c) {
    return out << "TB_BUILDFIELD(\"" << c.name << "\", '" << c.type << "', " << c.width << ", "
               << c.dec << ")";
}

TEST(BuildFieldTest, ChecksNameTypeWidthAndDecimalsInTurn) {
    // A numeric field without decimals passes even at width 1, where width - 2 is negative. With
    // decimals, the smaller of width - 2 and 15 is the limit: width 19 would allow 17, yet 16 is
    // refused.
    const std::vector<BuildCase> cases{
        {"PROJNUM", 'N', 10, 0, SUCCESS, "PROJNUM"},
        {"A_1", 'C', 5, 0, SUCCESS, "A_1"},
        {"", 'C', 5, 0, SUCCESS, ""},                       // an empty name passes
        {"ABCDEFGHIJK", 'C', 5, 0, SUCCESS, "ABCDEFGHIJ"},  // cut to 10, then checked
        {"ABCDEFGHIJ-", 'C', 5, 0, SUCCESS, "ABCDEFGHIJ"},  // the bad character is cut off
        {"1AB", 'C', 5, 0, TBEBADNAME, ""},
        {"_AB", 'C', 5, 0, TBEBADNAME, ""},
        {"A-B", 'C', 5, 0, TBEBADNAME, ""},
        {"projnum", 'N', 10, 0, TBEBADNAME, ""},  // callers upper-case first
        {"A B", 'C', 5, 0, TBEBADNAME, ""},
        {"1AB", 'X', 0, 99, TBEBADNAME, ""},  // the name is checked first
        {"NAME", 'F', 5, 0, TBEBADTYPE, ""},
        {"NAME", 'c', 5, 0, TBEBADTYPE, ""},
        {"NAME", '\0', 5, 0, TBEBADTYPE, ""},
        {"NAME", 'X', 0, 99, TBEBADTYPE, ""},  // then the type
        {"NAME", 'C', 1, 0, SUCCESS, "NAME"},
        {"NAME", 'C', 254, 0, SUCCESS, "NAME"},
        {"NAME", 'C', 0, 0, TBEBADWIDTH, ""},
        {"NAME", 'C', 255, 0, TBEBADWIDTH, ""},
        {"NAME", 'C', 10, 200, SUCCESS, "NAME"},  // decimals unchecked but for N
        {"DAY", 'D', 8, 0, SUCCESS, "DAY"},
        {"DAY", 'D', 6, 0, TBEBADWIDTH, ""},
        {"FLAG", 'L', 1, 0, SUCCESS, "FLAG"},
        {"FLAG", 'L', 2, 0, TBEBADWIDTH, ""},
        {"NOTE", 'M', 10, 0, SUCCESS, "NOTE"},
        {"NOTE", 'M', 8, 0, TBEBADWIDTH, ""},
        {"NUM", 'N', 2, 1, TBEBADDEC, ""},  // at most width - 2
        {"NUM", 'N', 3, 1, SUCCESS, "NUM"},
        {"NUM", 'N', 1, 0, SUCCESS, "NUM"},
        {"NUM", 'N', 19, 15, SUCCESS, "NUM"},
        {"NUM", 'N', 19, 16, TBEBADDEC, ""},  // at most 15
        {"NUM", 'N', 20, 0, TBEBADWIDTH, ""},
        {"NUM", 'N', 0, 0, TBEBADWIDTH, ""},
    };
    for (const BuildCase& c : cases) {
        const DBFIELD before{"OLD", 'L', 1, 0};
        DBFIELD field = before;
        // Width and decimals travel as bytes. The rows stay within 0 to 255, so the casts change
        // no value and 255 is refused as 255.
        EXPECT_EQ(TB_BUILDFIELD(c.name, c.type, static_cast<std::uint8_t>(c.width),
                                static_cast<std::uint8_t>(c.dec), field),
                  c.expected)
            << c;
        if (c.expected == SUCCESS) {
            EXPECT_EQ(field.FIELDNM, c.stored_name) << c;
            EXPECT_EQ(field.DTYPE, c.type) << c;
            EXPECT_EQ(field.WIDTH, c.width) << c;
            EXPECT_EQ(field.DEC, c.dec) << c;
        } else {
            EXPECT_EQ(field.FIELDNM, before.FIELDNM) << c << " changed the field";
            EXPECT_EQ(field.DTYPE, before.DTYPE) << c << " changed the field";
        }
    }
}

}  // namespace
}  // namespace zarn::engine
