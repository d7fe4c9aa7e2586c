/*
 * Checks the string helpers, mostly through tables that give each row of inputs and expected
 * results its own gtest case, with direct tests for the rest. The checks share no state and need
 * no screen, so their order does not matter. Beside ordinary texts the tables hold the edges:
 * empty texts, zero and negative counts, and numbers just past 16 and 32 bits. Each table type has
 * an output operator, so that a failure shows its input in readable form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "toolkit/strings.h"

namespace zarn::toolkit {
namespace {

// The names tell where the text goes, not the fill: PADLEFT keeps it at the left and fills behind
// it, PADRIGHT fills in front.
struct PadCase {
    const char* text;
    int width;
    const char* left;    // PADLEFT
    const char* right;   // PADRIGHT
    const char* centre;  // PADCENTER
};

std::ostream& operator<<(std::ostream& out, const PadCase& c) {
    return out << "\"" << c.text << "\" in " << c.width;
}

class PadTest : public ::testing::TestWithParam<PadCase> {};

// A dot as the fill character makes the padding visible and shows that the argument is used.
TEST_P(PadTest, FillsOrCutsToTheWidth) {
    const PadCase& c = GetParam();
    EXPECT_EQ(PADLEFT(c.text, c.width, '.'), c.left);
    EXPECT_EQ(PADRIGHT(c.text, c.width, '.'), c.right);
    EXPECT_EQ(PADCENTER(c.text, c.width, '.'), c.centre);
}

// Centring puts half the fill, rounded down, in front: AB in 5 has 3 to fill, 1 before and 2
// after. Cutting ABCDEF to 3 drops (6 - 3) div 2 = 1 character in front and leaves BCD. PADRIGHT
// also keeps the start of a text that is too long, and a width of zero or less gives an empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Widths, PadTest,
    ::testing::Values(PadCase{"AB", 5, "AB...", "...AB", ".AB.."},  // odd fill: more after
                      PadCase{"AB", 6, "AB....", "....AB", "..AB.."},
                      PadCase{"", 3, "...", "...", "..."}, PadCase{"ABC", 3, "ABC", "ABC", "ABC"},
                      // Longer texts: the first characters, or the middle part for the
                      // centred one ((length - width) div 2 dropped in front).
                      PadCase{"ABCDEFG", 3, "ABC", "ABC", "CDE"},
                      PadCase{"ABCDEF", 3, "ABC", "ABC", "BCD"}, PadCase{"ABC", 0, "", "", ""},
                      PadCase{"ABC", -4, "", "", ""}));

struct StripCase {
    char mode;
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const StripCase& c) {
    return out << "mode '" << c.mode << "' on \"" << c.text << "\"";
}

class StripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripTest, RemovesTheCharacterFromTheChosenEnds) {
    const StripCase& c = GetParam();
    EXPECT_EQ(STRIP(c.mode, ' ', c.text), c.expected);
}

// The mode letter works in either case, and X, which names no end, strips both. Blanks between
// other characters stay, and a text of nothing but blanks becomes empty.
INSTANTIATE_TEST_SUITE_P(
    Modes, StripTest,
    ::testing::Values(StripCase{'L', "  A B  ", "A B  "}, StripCase{'R', "  A B  ", "  A B"},
                      StripCase{'B', "  A B  ", "A B"}, StripCase{'l', "  A B  ", "A B  "},
                      StripCase{'r', "  A B  ", "  A B"}, StripCase{'b', "  A B  ", "A B"},
                      StripCase{'X', "  A B  ", "A B"}, StripCase{'B', "    ", ""},
                      StripCase{'L', "    ", ""}, StripCase{'R', "", ""}));

// A plain TEST may share the name of the fixture above, because gtest registers the parameterised
// suite under its prefix, as Modes/StripTest.
TEST(StripTest, StripsOtherCharactersToo) {
    EXPECT_EQ(STRIP('L', '0', "00120"), "120");
    EXPECT_EQ(STRIP('B', '0', "00120"), "12");
}

TEST(UpperTest, TouchesOnlyTheLettersAToZ) {
    // The backquote and the brace stand just before a and just after z in ASCII, so a range that
    // is off by one would change them. The two bytes above 127 are accented or special letters in
    // code page 437 and must pass unchanged.
    const std::string text = std::string("abz AZ 09{`") + '\x81' + '\xe1';
    EXPECT_EQ(UPPER(text), std::string("ABZ AZ 09{`") + '\x81' + '\xe1');
}

TEST(FirstTest, GivesAtMostCountCharacters) {
    EXPECT_EQ(FIRST(2, "ABC"), "AB");
    EXPECT_EQ(FIRST(5, "ABC"), "ABC");
    EXPECT_EQ(FIRST(0, "ABC"), "");
    EXPECT_EQ(FIRST(-1, "ABC"), "");
}

// Words count from 1, and count is the number of words wanted.
struct WordsCase {
    int first;
    int count;
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const WordsCase& c) {
    return out << "words " << c.first << " (" << c.count << ") of \"" << c.text << "\"";
}

class ExtractWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ExtractWordsTest, KeepsTheTextBetweenTheWords) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(EXTRACTWORDS(c.first, c.count, c.text), c.expected);
}

// The result runs from the start of the first word wanted to the end of the last one, or of the
// text's last word if there are fewer. From word 0 a count of 2 covers words 0 and 1, so only
// "one" comes back. In the last case 2 + 2147483647 does not fit in a 32-bit int, so the end
// cannot be had by a plain int sum.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ExtractWordsTest,
    ::testing::Values(WordsCase{1, 1, "  one two  three ", "one"},
                      WordsCase{2, 2, "  one two  three ", "two  three"},
                      // A help line: from word 3 on, inner double blanks kept.
                      WordsCase{3, 80, "3 2   Show  the list  ", "Show  the list"},
                      WordsCase{3, 5, "one two three", "three"},
                      WordsCase{4, 1, "one two three", ""}, WordsCase{1, 0, "one two", ""},
                      WordsCase{0, 2, "one two", "one"}, WordsCase{1, 1, "    ", ""},
                      WordsCase{2, 2147483647, "a b c", "b c"}));

TEST(WordCountTest, CountsRunsOfNonBlanks) {
    EXPECT_EQ(WORDCNT(""), 0);
    EXPECT_EQ(WORDCNT("     "), 0);
    EXPECT_EQ(WORDCNT("Epson"), 1);
    // Leading, trailing and doubled blanks add no words.
    EXPECT_EQ(WORDCNT("  HP  LaserJet II "), 3);
}

TEST(IntToStrTest, WritesPlainDecimal) {
    EXPECT_EQ(INT_TO_STR(0), "0");
    EXPECT_EQ(INT_TO_STR(42), "42");
    EXPECT_EQ(INT_TO_STR(-7), "-7");
    // This value has no positive counterpart in 32 bits, so negating it before writing the digits
    // would fail.
    EXPECT_EQ(INT_TO_STR(INT32_MIN), "-2147483648");
    EXPECT_EQ(INT_TO_STR(INT32_MAX), "2147483647");
}

// The two readers differ only in range: 32768 is kept as a long but gives 0 as an int.
struct NumberCase {
    const char* text;
    std::int32_t as_long;  // STR_TO_LONG
    std::int16_t as_int;   // STR_TO_INT
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << "\"" << c.text << "\"";
}

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, ReadsTheNumberOrGivesZero) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(STR_TO_LONG(c.text), c.as_long);
    EXPECT_EQ(STR_TO_INT(c.text), c.as_int);
}

// Leading blanks, one sign and a $ for hexadecimal may come before the digits: $1F is 16 + 15 =
// 31. A tab is not skipped, and the sign must touch what follows. A value out of range gives 0,
// neither the nearest limit nor a wrapped number: $80000000 is 2147483648, one too many, and is
// not read as a negative bit pattern. A caller cannot tell a real 0 from a failed read.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTest,
    ::testing::Values(NumberCase{"12", 12, 12}, NumberCase{" 1", 1, 1},
                      NumberCase{"   -1111", -1111, -1111}, NumberCase{"+5", 5, 5},
                      NumberCase{"07", 7, 7}, NumberCase{"$1F", 31, 31},
                      NumberCase{"-$a", -10, -10},
                      // Not a number: 0.
                      NumberCase{"", 0, 0}, NumberCase{" ", 0, 0}, NumberCase{"+", 0, 0},
                      NumberCase{"-", 0, 0}, NumberCase{"$", 0, 0}, NumberCase{"12a", 0, 0},
                      NumberCase{"1 2", 0, 0}, NumberCase{"1.5", 0, 0}, NumberCase{"\t3", 0, 0},
                      NumberCase{"- 3", 0, 0}, NumberCase{"$G", 0, 0}, NumberCase{"1F", 0, 0},
                      // The digits must run to the end: a digit typed flush left in a
                      // two-column field reads 0.
                      NumberCase{"5 ", 0, 0},
                      // 16 and 32 bits.
                      NumberCase{"32767", 32767, 32767}, NumberCase{"-32768", -32768, -32768},
                      NumberCase{"32768", 32768, 0}, NumberCase{"-32769", -32769, 0},
                      NumberCase{"99999", 99999, 0}, NumberCase{"2147483647", 2147483647, 0},
                      NumberCase{"-2147483648", INT32_MIN, 0}, NumberCase{"2147483648", 0, 0},
                      NumberCase{"-2147483649", 0, 0}, NumberCase{"$7FFFFFFF", 2147483647, 0},
                      NumberCase{"$80000000", 0, 0}, NumberCase{"99999999999999999999999", 0, 0}));

}  // namespace
}  // namespace zarn::toolkit
