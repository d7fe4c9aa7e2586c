#pragma once
// String work as the programs expect of the toolkit: padding, stripping,
// words, and numbers to and from text.

#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::toolkit {

// Left-aligned in `width`, filled on the right with `fill`, or cut to its
// first `width` characters.
std::string PADLEFT(std::string_view text, int width, char fill = ' ');
// Right-aligned in `width`, filled on the left; a longer text keeps its
// first `width` characters.
std::string PADRIGHT(std::string_view text, int width, char fill = ' ');
// Centred: (width - length) div 2 fill characters before, the rest after;
// a longer text keeps its middle part.
std::string PADCENTER(std::string_view text, int width, char fill = ' ');

// Removes `character` from the left end ('L'), the right end ('R') or both
// ends ('B'); any other mode strips both.
std::string STRIP(char mode, char character, std::string_view text);
// The letters a to z in upper case; every other byte unchanged.
std::string UPPER(std::string_view text);
char upper_letter(char character);
// The first `count` characters (all of a shorter text; none for 0 or less).
std::string FIRST(int count, std::string_view text);
// Words are runs of characters other than the blank.
int WORDCNT(std::string_view text);
// Words `first` to `first + count - 1` (from 1) with the text between them.
std::string EXTRACTWORDS(int first, int count, std::string_view text);

std::string INT_TO_STR(std::int32_t number);
// A number after leading blanks (tables hold " 1"): an optional sign, then
// decimal digits, or "$" and hexadecimal digits, running to the end of the
// text. 0 when the text is empty, holds anything else (a trailing blank
// included: "5 " is 0) or the value does not fit 32 bits. STR_TO_INT gives
// 16 bits: 0 when the number does not fit.
std::int16_t STR_TO_INT(std::string_view text);
std::int32_t STR_TO_LONG(std::string_view text);

}  // namespace zarn::toolkit
