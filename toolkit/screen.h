#pragma once
// Direct screen writes in the video memory: text, clears, boxes and lines.
// Columns run 1 to 80 and rows 1 to 25; colours are text-mode colour numbers
// (0 black ... 7 light grey, 8 dark grey ... 15 white). Every write is
// clipped to the screen, and writing the last cell never scrolls.

#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::toolkit {

// The attribute byte of a colour pair: the foreground in the low four bits,
// the background in the high four. Colours are taken modulo 16, so any byte
// (a damaged colour file, say) gives a drawable attribute.
std::uint8_t attribute_of(int foreground, int background);

// Frame styles of BOX, FBOX, MKWIN and the message boxes.
namespace frame {
inline constexpr int none = 0;         // no frame: the border cells are left as they are
inline constexpr int single = 1;       // ┌─┐ │ └─┘
inline constexpr int double_line = 2;  // ╔═╗ ║ ╚═╝
inline constexpr int double_top = 3;   // ╒═╕ │ ╘═╛
inline constexpr int double_side = 4;  // ╓─╖ ║ ╙─╜
inline constexpr int menu = 5;         // the menus' frame: double lines
}  // namespace frame

void WRITEAT(int column, int row, int foreground, int background, std::string_view text);
// Writes at column 40 - length / 2.
void WRITECENTER(int row, int foreground, int background, std::string_view text);
// Blanks the rectangle, corners included.
void CLEARTEXT(int left, int top, int right, int bottom, int foreground, int background);
// A frame on the rectangle's border; the inside is left as it is.
void BOX(int left, int top, int right, int bottom, int foreground, int background, int style);
// A frame with its inside blanked.
void FBOX(int left, int top, int right, int bottom, int foreground, int background, int style);
// A horizontal line from column `left` to `right` of one row, in the
// horizontal character of the style (single 196, double 205).
void HORIZLINE(int left, int right, int row, int foreground, int background, int style);
// `count` copies of a character (none for 0 or less).
std::string REPLICATE(int count, char character);
// True when the adapter shows colours (not a monochrome adapter).
bool COLORSCREEN();
// Blanks a whole row, all 80 columns.
void clear_row(int row, int foreground, int background);

// The console's own output, as a program's plain Write did it: at the text
// cursor, in the current text attribute, the cursor moving on (and to the
// next row at the end of one, never scrolling past the last).
void set_text_attribute(int foreground, int background);
std::uint8_t text_attribute();
void write_text(std::string_view text);
// The console output of a program whose text runs down the screen (a
// progress log, a report shown as it is written): as write_text, but a line
// end or a wrap on the last row scrolls the whole screen up one row and
// blanks the new last row in the text attribute. A bell (07h) beeps, a
// backspace (08h) steps back within the row; every other byte is a character.
void write_console(std::string_view text);
// Blanks the whole screen in the current text attribute, cursor to 1, 1.
void clear_screen();

}  // namespace zarn::toolkit
