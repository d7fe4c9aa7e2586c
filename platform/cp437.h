#pragma once
// Code page 437, the character set of the text-mode screen, and its Unicode
// counterparts: what a byte of video memory looks like on a terminal.

#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::platform {

// The character the screen shows for a byte: the glyphs of the adapter's
// font, so 01h is a smiling face and 7Fh a house; 00h and FFh (the
// no-break space) show as a blank.
char32_t cp437_to_unicode(std::uint8_t byte);

// Appends the UTF-8 encoding of one code point (a value beyond Unicode or a
// surrogate is appended as U+FFFD).
void append_utf8(std::string& out, char32_t code_point);

// A row of screen bytes as the UTF-8 text the screen shows.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace zarn::platform
