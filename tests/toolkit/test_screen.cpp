/*
 * Checks the screen output routines by reading back the 80 by 25 text cells they leave, either as
 * raw bytes from bios::video().screen() or through row_text and attribute_at of FakeScreen. Tests
 * that draw build a FakeScreen before their first write, as a local or as the member of the
 * Console fixture. Many first fill the screen with a known letter, so that a cell touched by
 * mistake shows as clearly as one that was missed. Columns and rows given to the toolkit count
 * from 1, while the cursor calls on bios::video() take the row first and count from 0.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/video.h"
#include "tests/support/fake_presenter.h"
#include "toolkit/screen.h"

namespace zarn::toolkit {
namespace {

using testing::FakeScreen;

// The video memory bytes of the cell at column, row (from 1): character and attribute.
std::uint8_t character_byte(int column, int row) {
    // Each cell takes two bytes, the character first, and a row is 80 cells: column 3, row 2 gives
    // (1 * 80 + 2) * 2 = 164. Callers must stay within columns 1 to 80 and rows 1 to 25.
    return bios::video().screen()[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)];
}
std::uint8_t attribute_byte(int column, int row) {
    return bios::video().screen()[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2 + 1)];
}

// Every cell of the screen set to `character` in attribute 0x07, so that a
// test can tell the cells a call touched.
void fill_screen(char character) {
    // The text is exactly 80 characters long, so one write from column 1 covers a row with nothing
    // to cut.
    for (int row = 1; row <= 25; ++row) WRITEAT(1, row, 7, 0, std::string(80, character));
}

// Stands for an untouched or cleared row in comparisons with row_text. It covers characters only,
// so colours need a check of their own.
std::string blank_row() { return std::string(80, ' '); }

TEST(AttributeOf, PutsTheForegroundLowAndTheBackgroundHighModulo16) {
    // The attribute is (background mod 16) * 16 + (foreground mod 16). In the last two cases 17
    // and 23 wrap to 1 and 7 and give 0x71, while -1 and 255 both wrap to 15 and give 0xFF.
    EXPECT_EQ(attribute_of(15, 0), 0x0F);
    EXPECT_EQ(attribute_of(0, 7), 0x70);
    EXPECT_EQ(attribute_of(14, 4), 0x4E);
    EXPECT_EQ(attribute_of(17, 23), 0x71);
    EXPECT_EQ(attribute_of(-1, 255), 0xFF);
}

TEST(WriteAt, LeavesCharacterAndAttributeBytesAtTheirOffsets) {
    FakeScreen screen;
    WRITEAT(3, 2, 14, 1, "Hi!");
    // Row 2, column 3 is cell 82 from 0: bytes 164 and 165.
    const auto memory = bios::video().screen();
    EXPECT_EQ(memory[164], 'H');
    // Foreground 14 fills the low half of the byte and background 1 the high half.
    EXPECT_EQ(memory[165], 0x1E);
    EXPECT_EQ(memory[166], 'i');
    EXPECT_EQ(memory[167], 0x1E);
    EXPECT_EQ(memory[168], '!');
    EXPECT_EQ(memory[169], 0x1E);
    // The cells on either side keep the blank light grey on black.
    EXPECT_EQ(memory[162], ' ');
    EXPECT_EQ(memory[163], 0x07);
    EXPECT_EQ(memory[170], ' ');
    EXPECT_EQ(memory[171], 0x07);
}

TEST(WriteAt, WritesCodePage437BytesAsTheyAre) {
    FakeScreen screen;
    // 0x10 is a control code to a terminal, and the other two bytes are negative where char is
    // signed. All three must land unchanged, which is why character_byte returns an unsigned
    // value.
    WRITEAT(1, 1, 7, 0, "\x10\xB0\xFF");
    EXPECT_EQ(character_byte(1, 1), 0x10);
    EXPECT_EQ(character_byte(2, 1), 0xB0);
    EXPECT_EQ(character_byte(3, 1), 0xFF);
}

// One write at or beyond an edge and the single row it may show on. With expected_row 0 no row of
// the test's loop matches, so all 25 must be blank and the last two fields go unused.
struct ClipCase {
    int column;
    int row;
    const char* text;
    int expected_row;            // the row that must hold the text (0: none)
    const char* expected_start;  // what that row starts with from column `shown_from`
    int shown_from;
};

// gtest finds this operator through the namespace of ClipCase and prints the failing case as a
// call instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
    return out << "WRITEAT(" << c.column << ", " << c.row << ", \"" << c.text << "\")";
}

class WriteAtClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(WriteAtClipping, DropsWhatLiesOffTheScreenWithoutWrapping) {
    const ClipCase& c = GetParam();
    FakeScreen screen;
    WRITEAT(c.column, c.row, 7, 0, c.text);
    for (int row = 1; row <= 25; ++row) {
        const std::string text = screen.row_text(row);
        if (row != c.expected_row) {
            EXPECT_EQ(text, blank_row()) << "row " << row;
            continue;
        }
        const std::string expected = c.expected_start;
        EXPECT_EQ(text.substr(static_cast<std::size_t>(c.shown_from - 1), expected.size()),
                  expected);
        // Nothing else on the row: the rest stays blank.
        std::string rest = text;
        // Blanking out the expected part lets one comparison cover the cells on both sides of it.
        // Both lengths are equal, so the row keeps its 80 characters.
        rest.replace(static_cast<std::size_t>(c.shown_from - 1), expected.size(),
                     std::string(expected.size(), ' '));
        EXPECT_EQ(rest, blank_row());
    }
}

// Clipping keeps each character at its own column: from column -2 the letters a, b and c fall on
// -2, -1 and 0, so d is the first to show, in column 1. The last two cases are the ends of a
// 32-bit int, where adding the text length or subtracting 1 in plain int arithmetic could
// overflow. The lowest value is written as a subtraction because 2147483648 does not fit in an
// int.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAtClipping,
    ::testing::Values(ClipCase{78, 3, "abcde", 3, "abc", 78},  // cut at column 80
                      ClipCase{80, 24, "xy", 24, "x", 80},     // never onto row 25
                      ClipCase{0, 5, "abcde", 5, "bcde", 1},   // column 0 is off the screen
                      ClipCase{-2, 5, "abcde", 5, "de", 1},
                      ClipCase{-10, 5, "abc", 0, "", 1},  // entirely to the left
                      ClipCase{81, 5, "abc", 0, "", 1},   // entirely to the right
                      ClipCase{1, 0, "abc", 0, "", 1},    // above the screen
                      ClipCase{1, 26, "abc", 0, "", 1},   // below the screen
                      ClipCase{2147483647, 5, "abc", 0, "", 1},
                      ClipCase{-2147483647 - 1, 5, "abc", 0, "", 1}));

TEST(WriteAt, TheLastCellIsWrittenWithoutScrolling) {
    FakeScreen screen;
    WRITEAT(1, 1, 7, 0, "top row");
    WRITEAT(80, 25, 15, 4, "Z");
    // Row 1 still holding its text is the proof that nothing scrolled; a move up by one row would
    // have carried it off.
    EXPECT_EQ(screen.row_text(1).substr(0, 7), "top row");
    EXPECT_EQ(character_byte(80, 25), 'Z');
    EXPECT_EQ(attribute_byte(80, 25), 0x4F);
    EXPECT_EQ(screen.row_text(25).substr(0, 79), std::string(79, ' '));
}

TEST(WriteCenter, StartsAtColumn40LessHalfTheLength) {
    struct Case {
        std::string text;
        int column;
    };
    // The start is 40 - length / 2 in whole numbers: 4 characters give 38, 3 give 40 - 1 = 39 and
    // 1 gives 40. The title is 43 characters long with its outer blanks, so it starts at 40 - 21 =
    // 19.
    for (const Case& c : {Case{"abcd", 38}, Case{"abc", 39}, Case{"a", 40},
                          Case{"  Transfer Data Files to or from Diskette  ", 19}}) {
        FakeScreen screen;
        WRITECENTER(7, 15, 1, c.text);
        const std::string row = screen.row_text(7);
        EXPECT_EQ(row.substr(static_cast<std::size_t>(c.column - 1), c.text.size()), c.text)
            << c.text;
        // A leading blank of the text looks like an empty cell, so only the colour shows where the
        // write began: 0x1F in the first cell, and still 0x07 in the one before it.
        EXPECT_EQ(screen.attribute_at(c.column, 7), 0x1F) << c.text;
        EXPECT_EQ(screen.attribute_at(c.column - 1, 7), 0x07) << c.text;
    }
}

TEST(WriteCenter, ATextWiderThanTheScreenLosesItsFirstCharacter) {
    FakeScreen screen;
    std::string text(81, 'x');
    text.front() = 'A';
    text[1] = 'B';
    WRITECENTER(3, 7, 0, text);  // column 40 - 40 = 0
    // The A falls in column 0 and is dropped; B and the 79 characters after it fill columns 1 to
    // 80 exactly. Row 4 shows that nothing wrapped.
    EXPECT_EQ(screen.row_text(3), "B" + std::string(79, 'x'));
    EXPECT_EQ(screen.row_text(4), blank_row());
}

TEST(ClearText, BlanksTheRectangleCornersIncluded) {
    FakeScreen screen;
    fill_screen('x');
    CLEARTEXT(3, 2, 5, 4, 14, 1);
    for (int row = 1; row <= 5; ++row) {
        // Columns 3 to 5 go blank, so the first seven columns read two x, three blanks, two x.
        // Rows 1 and 5 lie just outside and must stay whole.
        const std::string expected = row >= 2 && row <= 4 ? "xx   xx" : "xxxxxxx";
        EXPECT_EQ(screen.row_text(row).substr(0, 7), expected) << "row " << row;
    }
    EXPECT_EQ(screen.attribute_at(3, 2), 0x1E);
    EXPECT_EQ(screen.attribute_at(5, 4), 0x1E);
    // One column past the corner, this cell keeps the colour given by fill_screen.
    EXPECT_EQ(screen.attribute_at(6, 4), 0x07);
}

TEST(ClearText, IsCutToTheScreen) {
    FakeScreen screen;
    fill_screen('x');
    // The columns are cut to 1 to 80 and the bottom to row 25, while the top stays at 24, so row
    // 23 must keep its letters.
    CLEARTEXT(-5, 24, 200, 40, 7, 0);
    EXPECT_EQ(screen.row_text(23), std::string(80, 'x'));
    EXPECT_EQ(screen.row_text(24), blank_row());
    EXPECT_EQ(screen.row_text(25), blank_row());
}

TEST(ClearRow, BlanksAll80Columns) {
    FakeScreen screen;
    fill_screen('x');
    // The arguments are row, foreground, background: 0 on 3 gives 0x30.
    clear_row(5, 0, 3);
    EXPECT_EQ(screen.row_text(5), blank_row());
    EXPECT_EQ(screen.attribute_at(1, 5), 0x30);
    EXPECT_EQ(screen.attribute_at(80, 5), 0x30);
    EXPECT_EQ(screen.row_text(4), std::string(80, 'x'));
    EXPECT_EQ(screen.row_text(6), std::string(80, 'x'));
}

// The name only serves the failure message. The line characters are unsigned bytes, so that they
// compare directly with what character_byte returns.
struct FrameCase {
    int style;
    const char* name;
    // top-left, horizontal, top-right, vertical, bottom-left, bottom-right
    std::uint8_t lines[6];
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) {
    return out << "style " << c.style << " (" << c.name << ")";
}

class Frames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frames, BoxDrawsTheStylesCharactersAndLeavesTheInside) {
    const FrameCase& c = GetParam();
    FakeScreen screen;
    fill_screen('x');
    // The box covers columns 10 to 14 and rows 5 to 8, which leaves an inside of 3 by 2 cells. The
    // checks probe the four corners, a cell or two on each side, and cells just inside and just
    // outside.
    BOX(10, 5, 14, 8, 11, 1, c.style);
    const auto* lines = c.lines;
    EXPECT_EQ(character_byte(10, 5), lines[0]);
    EXPECT_EQ(character_byte(11, 5), lines[1]);
    EXPECT_EQ(character_byte(13, 5), lines[1]);
    EXPECT_EQ(character_byte(14, 5), lines[2]);
    EXPECT_EQ(character_byte(10, 6), lines[3]);
    EXPECT_EQ(character_byte(14, 7), lines[3]);
    EXPECT_EQ(character_byte(10, 8), lines[4]);
    EXPECT_EQ(character_byte(12, 8), lines[1]);
    EXPECT_EQ(character_byte(14, 8), lines[5]);
    EXPECT_EQ(attribute_byte(10, 5), 0x1B);
    EXPECT_EQ(attribute_byte(14, 8), 0x1B);
    // Inside and outside untouched.
    EXPECT_EQ(character_byte(11, 6), 'x');
    EXPECT_EQ(character_byte(13, 7), 'x');
    EXPECT_EQ(attribute_byte(12, 6), 0x07);
    EXPECT_EQ(character_byte(9, 5), 'x');
    EXPECT_EQ(character_byte(15, 8), 'x');
    EXPECT_EQ(screen.row_text(4), std::string(80, 'x'));
    EXPECT_EQ(screen.row_text(9), std::string(80, 'x'));
}

TEST_P(Frames, FboxBlanksTheInsideInTheBoxColours) {
    const FrameCase& c = GetParam();
    FakeScreen screen;
    fill_screen('x');
    FBOX(10, 5, 14, 8, 11, 1, c.style);
    EXPECT_EQ(character_byte(10, 5), c.lines[0]);
    EXPECT_EQ(character_byte(14, 8), c.lines[5]);
    // substr counts from 0, so 10 means column 11: these are the three cells between the borders
    // in columns 10 and 14.
    EXPECT_EQ(screen.row_text(6).substr(10, 3), "   ");
    EXPECT_EQ(screen.row_text(7).substr(10, 3), "   ");
    EXPECT_EQ(attribute_byte(12, 7), 0x1B);
}

TEST_P(Frames, HorizLineUsesTheStylesHorizontalCharacter) {
    const FrameCase& c = GetParam();
    FakeScreen screen;
    // The arguments are left, right, row. Columns 2 to 79 with both ends included make 78
    // characters, and columns 1 and 80 stay blank.
    HORIZLINE(2, 79, 22, 3, 0, c.style);
    EXPECT_EQ(screen.row_text(22), " " + std::string(78, static_cast<char>(c.lines[1])) + " ");
    EXPECT_EQ(attribute_byte(2, 22), 0x03);
}

// Each style runs through all three tests above. Style 5 expects the same characters as style 2,
// and 9 and -3, which name no style, fall back to the single frame. frame::none draws no line at
// all and so has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Styles, Frames,
    ::testing::Values(FrameCase{1, "single", {218, 196, 191, 179, 192, 217}},
                      FrameCase{2, "double", {201, 205, 187, 186, 200, 188}},
                      FrameCase{3, "double top", {213, 205, 184, 179, 212, 190}},
                      FrameCase{4, "double side", {214, 196, 183, 186, 211, 189}},
                      FrameCase{5, "menu", {201, 205, 187, 186, 200, 188}},
                      FrameCase{9, "unknown", {218, 196, 191, 179, 192, 217}},
                      FrameCase{-3, "unknown", {218, 196, 191, 179, 192, 217}}));

TEST(Box, StyleNoneLeavesTheBorderAndFboxThenBlanksItToo) {
    FakeScreen screen;
    fill_screen('x');
    BOX(10, 5, 14, 8, 11, 1, frame::none);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, 'x'));

    // With no border to draw, FBOX clears the full rectangle, edge cells included. The check reads
    // columns 9 to 15: an x, five blanks, an x.
    FBOX(10, 5, 14, 8, 11, 1, frame::none);
    for (int row = 5; row <= 8; ++row) {
        EXPECT_EQ(screen.row_text(row).substr(8, 7), "x     x") << "row " << row;
    }
    EXPECT_EQ(attribute_byte(10, 5), 0x1B);
    EXPECT_EQ(screen.row_text(4), std::string(80, 'x'));
}

TEST(Box, AnInvertedRectangleDrawsNothing) {
    FakeScreen screen;
    fill_screen('x');
    // Three of the calls have their left edge beyond the right one, and FBOX has its top below its
    // bottom. The edges are not swapped, so each area is empty.
    BOX(14, 5, 10, 8, 7, 0, frame::single);
    FBOX(10, 8, 14, 5, 7, 0, frame::double_line);
    CLEARTEXT(14, 5, 10, 8, 7, 0);
    HORIZLINE(20, 10, 3, 7, 0, frame::single);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, 'x'));
}

TEST(Box, PartlyOffTheScreenIsCutWithoutWrapping) {
    FakeScreen screen;
    BOX(70, 20, 90, 30, 7, 0, frame::single);
    // Column 70 holds the corner and columns 71 to 80 the ten horizontal characters. The right
    // edge at 90 and the bottom at 30 never show, so row 25 is a plain side row like 21 to 24.
    EXPECT_EQ(screen.row_text(20), std::string(69, ' ') + "\xDA" + std::string(10, '\xC4'));
    for (int row = 21; row <= 25; ++row) {
        EXPECT_EQ(screen.row_text(row), std::string(69, ' ') + "\xB3" + std::string(10, ' '))
            << "row " << row;
    }
    for (int row = 1; row < 20; ++row) EXPECT_EQ(screen.row_text(row), blank_row());
}

TEST(Box, ExtremeCornersStayOffTheScreen) {
    FakeScreen screen;
    // A loop counting up to and including 2147483647 would overflow its counter. The FBOX below
    // reaches from the lowest int to 0, a width that does not fit in an int, and ends just off the
    // screen.
    BOX(2147483647, 2147483647, 2147483647, 2147483647, 7, 0, frame::single);
    FBOX(-2147483647 - 1, -2147483647 - 1, 0, 0, 7, 0, frame::double_line);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), blank_row());
}

TEST(Replicate, GivesCountCopiesAndNoneForZeroOrLess) {
    EXPECT_EQ(REPLICATE(3, '-'), "---");
    EXPECT_EQ(REPLICATE(80, ' '), std::string(80, ' '));
    EXPECT_EQ(REPLICATE(0, 'x'), "");
    EXPECT_EQ(REPLICATE(-4, 'x'), "");
    // The result is capped at 255 characters, so a huge count does not ask for gigabytes.
    EXPECT_EQ(REPLICATE(2147483647, 'x').size(), 255u);
}

// The variable is cleared first so that a value from the calling shell cannot decide the result,
// and again at the end so that later tests in the process do not see it. The setting wins over the
// presenter: the second block's fresh screen would otherwise report colour, as the first one did.
TEST(ColorScreen, FollowsThePresenterUnlessTheSettingSaysMonochrome) {
    ::unsetenv("ZARN_MONOCHROME");
    {
        FakeScreen screen;
        EXPECT_TRUE(COLORSCREEN());
        // Changing the presenter between two calls also shows that COLORSCREEN asks anew and does
        // not keep its first answer.
        screen.record().colours = false;
        EXPECT_FALSE(COLORSCREEN());
    }
    ::setenv("ZARN_MONOCHROME", "1", 1);
    {
        FakeScreen screen;
        EXPECT_FALSE(COLORSCREEN());
    }
    ::unsetenv("ZARN_MONOCHROME");
}

// The console output keeps its attribute between calls; each test gives the
// default back.
class Console : public ::testing::Test {
protected:
    void TearDown() override { set_text_attribute(7, 0); }
    // As a member it outlives TearDown, so the attribute is reset while the screen still exists.
    FakeScreen screen;
};

TEST_F(Console, WritesAtTheCursorInTheTextAttributeAndMovesOn) {
    EXPECT_EQ(text_attribute(), 0x07);
    set_text_attribute(15, 0);
    EXPECT_EQ(text_attribute(), 0x0F);
    // Row 4, column 9 counted from 0 is row 5, column 10 in the toolkit's count.
    bios::video().set_cursor_position(4, 9);
    write_text("12");
    EXPECT_EQ(screen.row_text(5).substr(9, 2), "12");
    EXPECT_EQ(screen.attribute_at(10, 5), 0x0F);
    EXPECT_EQ(bios::video().cursor_column(), 11);
    EXPECT_EQ(bios::video().cursor_row(), 4);
}

TEST_F(Console, ALineEndGoesToTheNextRow) {
    // A line feed alone also returns to the first column; otherwise "ef" would start in column 3,
    // below the end of "cd".
    write_text("ab\r\ncd\nef");
    EXPECT_EQ(screen.row_text(1).substr(0, 3), "ab ");
    EXPECT_EQ(screen.row_text(2).substr(0, 3), "cd ");
    EXPECT_EQ(screen.row_text(3).substr(0, 3), "ef ");
    EXPECT_EQ(bios::video().cursor_row(), 2);
    EXPECT_EQ(bios::video().cursor_column(), 2);
}

TEST_F(Console, WrapsAtTheEndOfARow) {
    // Column 78 from 0 is the last but one, so x and y finish the row and z goes on to the next.
    bios::video().set_cursor_position(0, 78);
    write_text("xyz");
    EXPECT_EQ(screen.row_text(1).substr(78), "xy");
    EXPECT_EQ(screen.row_text(2).substr(0, 2), "z ");
}

TEST_F(Console, NeverScrollsPastTheLastRow) {
    write_text("first");
    bios::video().set_cursor_position(24, 78);
    // The a takes column 79; b, c and d then each overwrite column 80, which leaves "ad". The line
    // feed that follows returns to column 1 of the same row, where q lands.
    write_text("abcd");
    write_text("\nq");
    EXPECT_EQ(screen.row_text(1).substr(0, 5), "first");
    EXPECT_EQ(screen.row_text(25).substr(77), " ad");
    EXPECT_EQ(screen.row_text(25).front(), 'q');
    EXPECT_EQ(bios::video().cursor_row(), 24);
}

TEST_F(Console, TheScrollingWriteMovesTheScreenUpAtTheBottom) {
    fill_screen('.');
    WRITEAT(1, 1, 7, 0, "top row");
    WRITEAT(1, 2, 7, 0, "second row");
    set_text_attribute(14, 1);
    bios::video().set_cursor_position(24, 0);
    // "last" replaces the first four dots of row 25. The line feed then moves everything up, so
    // that text ends on row 24 with a dot behind it, and "new" goes on the fresh bottom row.
    write_console("last\r\nnew");
    EXPECT_EQ(screen.row_text(1).substr(0, 10), "second row");
    EXPECT_EQ(screen.row_text(24).substr(0, 5), "last.");
    EXPECT_EQ(screen.row_text(25), "new" + std::string(77, ' '));
    EXPECT_EQ(screen.attribute_at(80, 25), 0x1E);  // the new row in the text attribute
    EXPECT_EQ(bios::video().cursor_row(), 24);
    EXPECT_EQ(bios::video().cursor_column(), 3);

    // The last column of the last row wraps, and so scrolls, at once.
    bios::video().set_cursor_position(24, 78);
    write_console("xy");
    EXPECT_EQ(screen.row_text(24).substr(78), "xy");
    EXPECT_EQ(screen.row_text(25), blank_row());
    EXPECT_EQ(bios::video().cursor_column(), 0);
}

TEST_F(Console, TheScrollingWriteWrapsBeepsAndStepsBack) {
    bios::video().set_cursor_position(3, 78);
    // The c wraps to column 1 of row 5. The first backspace steps back onto it and the second has
    // nowhere to go, so Z replaces c. The bell counts as a beep and takes no cell.
    write_console("abc\b\bZ\a");
    EXPECT_EQ(screen.row_text(4).substr(78), "ab");
    EXPECT_EQ(screen.row_text(5).substr(0, 2), "Z ");  // the backspace stops at column 1
    EXPECT_EQ(screen.record().beeps, 1);
    // The cursor stands in column 2 after the Z, yet q appears in column 1: here too a line feed
    // returns to the left.
    write_console("\nq");
    EXPECT_EQ(screen.row_text(6).front(), 'q');
}

TEST_F(Console, ClearScreenBlanksInTheTextAttributeAndHomesTheCursor) {
    WRITEAT(1, 1, 7, 0, std::string(80, 'x'));
    bios::video().set_cursor_position(10, 10);
    set_text_attribute(14, 1);
    clear_screen();
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), blank_row());
    // row_text tells nothing about colour, so two opposite corners are sampled.
    EXPECT_EQ(screen.attribute_at(1, 1), 0x1E);
    EXPECT_EQ(screen.attribute_at(80, 25), 0x1E);
    EXPECT_EQ(bios::video().cursor_row(), 0);
    EXPECT_EQ(bios::video().cursor_column(), 0);
}

}  // namespace
}  // namespace zarn::toolkit
