// The small routines every program shares.

#include <gtest/gtest.h>

#include <string>

#include "common/utils.h"

namespace zarn::common {
namespace {

TEST(Utils, Pad80CutsOrFillsToEightyCharacters) {
    // Empty input still gives a full line of blanks, so the result's length never depends on the
    // text.
    EXPECT_EQ(PAD80(""), std::string(80, ' '));
    EXPECT_EQ(PAD80(std::string(100, 'x')), std::string(80, 'x'));
    EXPECT_EQ(PAD80(std::string(80, 'y')), std::string(80, 'y'));
    EXPECT_EQ(PAD80("Help"), "Help" + std::string(76, ' '));
}

TEST(Utils, RangesAndComparisonsAreSigned) {
    EXPECT_TRUE(INRANGE(5, 5, 5));
    EXPECT_FALSE(INRANGE(5, 3, 1));
    // The tested value is the middle argument, between its inclusive bounds: -3 <= -1 <= 0 holds,
    // though an unsigned comparison would fail it.
    EXPECT_TRUE(INRANGE(-3, -1, 0));
    EXPECT_EQ(MIN(-1, 0), -1);
    EXPECT_EQ(MAX(-1, 0), 0);
    // Comparing by subtraction would overflow 32 bits on this pair.
    EXPECT_EQ(MIN(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(Utils, MonthAndSeasonNames) {
    EXPECT_EQ(MONTHNAME(JANUARY), "January");
    EXPECT_EQ(MONTHNAME(DECEMBER), "December");
    // 12 is not December here; a number without a month yields question marks, as does a negative
    // one.
    EXPECT_EQ(MONTHNAME(12), "?????");
    EXPECT_EQ(MONTHNAME(-1), "?????");
    EXPECT_EQ(SEASONNAME(SPRING), "Spring");
    EXPECT_EQ(SEASONNAME(HOLIDAY), "Holiday");
    EXPECT_EQ(SEASONNAME(5), "?????");
}

}  // namespace
}  // namespace zarn::common
