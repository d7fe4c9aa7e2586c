/*
 * Checks the conversion of code page 437 screen bytes to Unicode and UTF-8. Tables of bytes and
 * their glyphs go through cp437_to_utf8, a sweep over the byte range looks for glyphs used twice,
 * and append_utf8 is tried alone at the limits of each encoded length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace zarn::platform {
namespace {

struct GlyphCase {
    int byte;
    std::string utf8;
};

// Splits the byte into two hex digits, so 196 is shown as "C4h" in a failure message.
std::string hex(int byte) {
    constexpr char digits[] = "0123456789ABCDEF";
    return std::string{digits[(byte >> 4) & 0xF], digits[byte & 0xF]} + "h";
}

TEST(Cp437, ShowsTheFramesArrowsAndShadesTheProgramsDraw) {
    const std::vector<GlyphCase> cases = {
        {196, "─"}, {205, "═"}, {179, "│"}, {186, "║"}, {218, "┌"}, {191, "┐"}, {192, "└"},
        {217, "┘"}, {201, "╔"}, {187, "╗"}, {200, "╚"}, {188, "╝"}, {213, "╒"}, {184, "╕"},
        {212, "╘"}, {190, "╛"}, {214, "╓"}, {183, "╖"}, {211, "╙"}, {189, "╜"}, {16, "►"},
        {17, "◄"},  {176, "░"}, {177, "▒"}, {219, "█"}, {254, "■"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("byte " + hex(c.byte));
        EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    }
}

// Screen bytes below 20h are pictures, not controls: 0Ah shows a glyph and starts no new line.
TEST(Cp437, ShowsTheFontGlyphsOfControlBytesAndBlanksForNulAndFf) {
    const std::vector<GlyphCase> cases = {
        {0x00, " "}, {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x04, "♦"}, {0x05, "♣"}, {0x06, "♠"},
        {0x07, "•"}, {0x08, "◘"}, {0x09, "○"}, {0x0A, "◙"}, {0x0D, "♪"}, {0x0F, "☼"}, {0x12, "↕"},
        {0x13, "‼"}, {0x14, "¶"}, {0x15, "§"}, {0x18, "↑"}, {0x19, "↓"}, {0x1A, "→"}, {0x1B, "←"},
        {0x1C, "∟"}, {0x1F, "▼"}, {0x20, " "}, {0x41, "A"}, {0x7E, "~"}, {0x7F, "⌂"}, {0x80, "Ç"},
        {0x81, "ü"}, {0x9E, "₧"}, {0xA8, "¿"}, {0xB2, "▓"}, {0xDB, "█"}, {0xDF, "▀"}, {0xE0, "α"},
        {0xE1, "ß"}, {0xE3, "π"}, {0xEA, "Ω"}, {0xF1, "±"}, {0xF8, "°"}, {0xFB, "√"}, {0xFD, "²"},
        {0xFF, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("byte " + hex(c.byte));
        // The count of 1 keeps a zero byte as a real character; a C string would end before it.
        EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    }
}

TEST(Cp437, IsOneToOneOnTheBytesThatShowSomething) {
    std::set<char32_t> seen;
    // 00h and FFh are left out because both show a blank, as 20h does, and would count as
    // duplicates.
    for (int byte = 0x01; byte <= 0xFE; ++byte) {
        SCOPED_TRACE("byte " + hex(byte));
        const char32_t code_point = cp437_to_unicode(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(seen.insert(code_point).second) << "glyph shown by two bytes";
    }
}

// The cases sit on both sides of each change of length, such as 7Fh with one byte and 80h with
// two. A surrogate (D800h) and a value above 10FFFFh come out as U+FFFD.
TEST(Utf8, EncodesEachLengthAndReplacesWhatIsNoCharacter) {
    struct Case {
        char32_t code_point;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'═', "\xE2\x95\x90"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("code point " + std::to_string(c.code_point));
        // The text already there shows that the function appends and does not overwrite.
        std::string out = "x";
        append_utf8(out, c.code_point);
        EXPECT_EQ(out, "x" + c.utf8);
    }
}

TEST(Cp437, ConvertsARowOfScreenBytes) {
    constexpr char row[] = "\xC9\xCD\xCD\xBB Zarn \x10\x00\xFF";
    // The row contains a zero byte, so its length must be given; the 1 taken off is the literal's
    // own terminator.
    EXPECT_EQ(cp437_to_utf8(std::string_view(row, sizeof row - 1)), "╔══╗ Zarn ►  ");
    EXPECT_EQ(cp437_to_utf8(""), "");
}

}  // namespace
}  // namespace zarn::platform
