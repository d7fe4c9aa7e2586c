/*
 * Turns screen bytes into Unicode through a 256-entry table built at compile time, and writes code
 * points out as UTF-8. cp437_to_utf8 joins the two steps, looking up each byte and appending its
 * encoding to one growing string.
 */
#include "platform/cp437.h"

#include <array>
#include <cstddef>

namespace zarn::platform {

namespace {

// The glyphs of the bytes below 20h, then of 80h to FFh, as the adapter's
// font draws them. 00h and FFh draw nothing: they show as a blank.
constexpr std::u32string_view low_glyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view high_glyphs =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
constexpr char32_t house = U'⌂';

constexpr std::array<char32_t, 256> make_table() {
    std::array<char32_t, 256> table{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) table[byte] = low_glyphs[byte];
    // Bytes 20h to 7Eh equal their ASCII code points; 7Fh is left out because the screen draws a
    // glyph there.
    for (std::size_t byte = 0x20; byte < 0x7F; ++byte) table[byte] = static_cast<char32_t>(byte);
    table[0x7F] = house;
    for (std::size_t byte = 0x80; byte < 0x100; ++byte) table[byte] = high_glyphs[byte - 0x80];
    return table;
}

// The sizes leave out the literals' closing null, so a glyph lost or doubled above stops the build
// instead of shifting the bytes after it.
static_assert(low_glyphs.size() == 0x20 && high_glyphs.size() == 0x80);
constexpr std::array<char32_t, 256> glyphs = make_table();

constexpr char32_t replacement_character = U'\uFFFD';

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) { return glyphs[byte]; }

// DBh, the full block U+2588, takes three bytes: E2h from the top four bits, then 96h and 88h from
// six bits each.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        code_point = replacement_character;
    }
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string text;
    // Only a lower bound: a box-drawing glyph takes three bytes, so the string may still grow.
    text.reserve(bytes.size());
    for (const char byte : bytes)
        append_utf8(text, cp437_to_unicode(static_cast<std::uint8_t>(byte)));
    return text;
}

}  // namespace zarn::platform
