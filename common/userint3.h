#pragma once
// The screen start-up every program runs first, and the small dialogue
// pieces the programs share: the short beep, blank strings, the yes/no
// question, the scrolling pop-up message and the one-line field editors.
// Their colours are fixed; they do not follow the colour roles of the
// shared state record.

#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::common {

// The longest string SPACE gives.
inline constexpr int MAXSPACES = 76;

// The start-up: selects 80 x 25 text (black and white on a monochrome
// adapter, colour otherwise; the screen is cleared), notes the cursor shape
// for RESTORECURSOR, installs the toolkit's clock as the idle hook of
// GETKEY, and sets the field reader to blank fill with the cursor at the
// field's start. Each program calls it first thing in main.
void INITUSERINT3();

// A short beep: the speaker's beep, then a 30 ms pause.
void SBEEP();

// N blanks, at most MAXSPACES; the empty string for N of 0 or less.
std::string SPACE(std::int16_t N);

// Asks MESS followed by "? " at column X, row Y, with a three-character
// answer field after it, and waits until Y, N or a mouse button has chosen
// an answer and Enter confirms it. True for Yes.
bool YES(std::uint16_t X, std::uint16_t Y, std::string_view MESS);

// Beeps and shows MESS in a double-framed window with its top-left corner at
// column X, row Y, scrolling it through a field LM characters wide in FC on
// BC until a key is pressed; the key is consumed, the screen beneath
// restored, and the cursor left hidden.
void POPMESS(std::uint16_t X, std::uint16_t Y, std::uint16_t FC, std::uint16_t BC,
             std::string_view MESS, std::uint16_t LM);

// The scrolling field of POPMESS on its own: writes MESS at column X, row Y,
// then moves it left through the field of LM characters one position every
// 120 ms, wrapping from its end to its start, until a key is waiting; then
// consumes the key, hides the cursor and blanks the whole field.
void MESSBOARD(std::uint16_t X, std::uint16_t Y, std::uint16_t FC, std::uint16_t BC,
               std::string_view MESS, std::uint16_t LM);

// Gives the cursor back the shape it had when INITUSERINT3 ran.
void RESTORECURSOR();

// Edits ED at the cursor, in a field as wide as ED, and returns the edited
// text without its trailing blanks; KEY is the key that ended the editing.
// The field is then redrawn in light grey on black.
std::string INPUTSTR(std::string_view ED, int& KEY);

// Edits ED at column X, row Y with INPUTSTR, again and again, until Enter
// ends the editing; each pass's field is as wide as the text the pass before
// left.
std::string EDIT(std::uint16_t X, std::uint16_t Y, std::string_view ED);

}  // namespace zarn::common
