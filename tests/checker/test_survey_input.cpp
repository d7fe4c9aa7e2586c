// The survey file read as a DOS text file: which lines come out, and what
// the end-of-file test says after each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/survey_input.h"
#include "tests/support/temp_system.h"

namespace zarn::checker {
namespace {

struct Read {
    std::string line;
    bool at_end_after;
};

struct Case {
    const char* name;
    std::string bytes;
    bool at_end_before;
    std::vector<Read> reads;  // the last one is at the end
};

// The first `count` lines of a file holding `bytes`.
std::vector<std::string> first_lines(const std::string& bytes, int count) {
    const testing::TempSystem system;
    system.write_file("ZARN/S.OKU", bytes);
    SurveyInput input;
    EXPECT_EQ(input.open("C:\\ZARN\\S.OKU"), 0);
    std::vector<std::string> lines;
    TEXTLINE line;
    for (int n = 0; n < count; ++n) {
        input.read_line(line);
        lines.emplace_back(line.view());
    }
    EXPECT_TRUE(input.at_end());
    return lines;
}

// Reads as many lines as the case expects, and one more past the end.
void expect_reads(const Case& c) {
    SCOPED_TRACE(c.name);
    const testing::TempSystem system;
    system.write_file("ZARN/S.OKU", c.bytes);
    SurveyInput input;
    ASSERT_EQ(input.open("C:\\ZARN\\S.OKU"), 0);
    EXPECT_EQ(input.at_end(), c.at_end_before);
    TEXTLINE line;
    for (const Read& read : c.reads) {
        input.read_line(line);
        EXPECT_EQ(line.view(), read.line);
        EXPECT_EQ(input.at_end(), read.at_end_after) << "after " << read.line;
    }
    input.read_line(line);
    EXPECT_EQ(line.view(), "") << "a read at the end";
    EXPECT_TRUE(input.at_end());
}

TEST(SurveyInput, LinesAndTheEndOfFile) {
    const std::string long_line(300, 'x');
    const Case cases[] = {
        {"CR LF", "ab\r\ncd\r\n", false, {{"ab", false}, {"cd", true}}},
        {"lone LF", "ab\ncd\n", false, {{"ab", false}, {"cd", true}}},
        {"lone CR is a character", "a\rb\r\nc\r", false, {{"a\rb", false}, {"c\r", true}}},
        {"last line without a line end", "ab\r\ncd", false, {{"ab", false}, {"cd", true}}},
        {"Ctrl-Z at a line's start",
         "ab\r\n\x1A"
         "cd\r\n",
         false,
         {{"ab", true}}},
        {"Ctrl-Z mid-line",
         "ab\r\nc\x1A"
         "d\r\nef\r\n",
         false,
         {{"ab", false}, {"c", true}}},
        {"Ctrl-Z after the last line end", "ab\r\n\x1A", false, {{"ab", true}}},
        {"CR before Ctrl-Z is a character", "ab\r\x1A", false, {{"ab\r", true}}},
        {"only Ctrl-Z", "\x1A", true, {}},
        {"empty file", "", true, {}},
        {"empty lines", "\r\n\n", false, {{"", false}, {"", true}}},
        {"300 characters, then a short line",
         long_line + "\r\nshort\r\n",
         false,
         {{std::string(255, 'x'), false}, {"short", true}}},
        {"NUL and bytes above 7Fh are characters",
         std::string("a\0\xFF", 3) + "\r\n",
         false,
         {{std::string("a\0\xFF", 3), true}}},
    };
    for (const Case& c : cases) expect_reads(c);
}

// Lines that cross the reader's block boundaries come out whole, a CR LF
// split between two blocks included; a line longer than a block is cut to
// its first 255 characters and the rest skipped.
TEST(SurveyInput, BlockBoundaries) {
    constexpr std::size_t block = SurveyInput::block_size;
    // The second line's CR is the first block's last byte, its LF the
    // second block's first.
    const std::string first(block - 13, 'a');
    const std::string second = "abcdefghij";
    const std::string huge(3 * block, 'c');  // over three blocks
    const std::vector<std::string> expected = {std::string(255, 'a'), second, std::string(255, 'c'),
                                               "end"};
    EXPECT_EQ(first_lines(first + "\r\n" + second + "\r\n" + huge + "\nend", 4), expected);
}

// A 254-character line ended by CR LF keeps its 254 characters: the CR
// that would have been the 255th is the line end's.
TEST(SurveyInput, LineEndRightAtTheLongestLine) {
    const std::vector<std::string> expected = {std::string(254, 'a'), std::string(255, 'b'), "c"};
    EXPECT_EQ(
        first_lines(std::string(254, 'a') + "\r\n" + std::string(256, 'b') + "\r\r\nc\r\n", 3),
        expected);
}

TEST(SurveyInput, OpenGivesTheCode) {
    const testing::TempSystem system;
    system.make_directory("ZARN/DIR.OKU");
    SurveyInput input;
    EXPECT_EQ(input.open("C:\\ZARN\\NONE.OKU"), 2);
    EXPECT_EQ(input.open("C:\\ZARN\\NODIR\\NONE.OKU"), 3);
    EXPECT_EQ(input.open("C:\\ZARN\\DIR.OKU"), 5);
    EXPECT_FALSE(input.is_open());
    EXPECT_TRUE(input.at_end());
}

}  // namespace
}  // namespace zarn::checker
