// The engine's string and number routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tbxutil.h"

namespace zarn::engine {
namespace {

TEST(TbxUtilTest, TrimDropsTrailingBlanksAndNuls) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // The lengths are given where a plain literal would stop at its first NUL. A, B, NUL, blank,
    // NUL is cut to AB, so both kinds of byte go in any mixture, while leading and inner blanks
    // stay.
    const std::vector<Case> cases{
        {"NAME  ", "NAME"},
        {std::string("AB\0 \0", 5), "AB"},
        {"  LEAD", "  LEAD"},
        {"IN SIDE ", "IN SIDE"},
        {"     ", ""},
        {"", ""},
        {std::string("\0\0", 2), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TB_TRIM(c.input), c.expected)
            << "input of " << c.input.size() << " bytes: \"" << c.input << "\"";
    }
}

TEST(TbxUtilTest, LenCountsBytesBeforeTheFirstNulUpTo1000) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int expected;
    };
    // Arrays of 1000 and 1500 bytes both give 1000, so that answer does not tell where a long
    // array ends.
    const std::vector<Case> cases{
        {{'A', 'B', 0, 'C'}, 2},
        {{0, 'A'}, 0},
        {{'A', 'B', 'C'}, 3},  // no NUL: the whole array
        {{}, 0},
        {std::vector<std::uint8_t>(1000, 'x'), 1000},
        {std::vector<std::uint8_t>(1500, 'x'), 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TB_LEN(c.bytes), c.expected) << "array of " << c.bytes.size() << " bytes";
    }
}

TEST(TbxUtilTest, NullTermPadsTheNameToTenBytes) {
    const std::array<char, 10> padded = TB_NULLTERM("AGE");
    EXPECT_EQ(std::string(padded.data(), padded.size()), std::string("AGE\0\0\0\0\0\0\0", 10));
    // A name of ten bytes or more leaves no room for a NUL, so the result has to be read by its
    // size and not as a C string.
    const std::array<char, 10> cut = TB_NULLTERM("ABCDEFGHIJKL");
    EXPECT_EQ(std::string(cut.data(), cut.size()), "ABCDEFGHIJ");
}

TEST(TbxUtilTest, UpTurnsOnlyAsciiLettersToUpperCase) {
    EXPECT_EQ(TB_UP("projNum_1 x"), "PROJNUM_1 X");
    // The byte 0xE4 lies outside ASCII and '{' follows 'z' directly, so both must stay as they
    // are.
    EXPECT_EQ(TB_UP("\xe4z{"), "\xe4Z{");
}

TEST(TbxUtilTest, MinAndMax) {
    EXPECT_EQ(TB_MINN(-5, 3), -5);
    EXPECT_EQ(TB_MAXN(-5, 3), 3);
    EXPECT_EQ(TB_MINN(7, 7), 7);
}

}  // namespace
}  // namespace zarn::engine
