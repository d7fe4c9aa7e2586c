#pragma once
// The editing core of the toolkit's text fields (the field reader and the
// entry forms): one line of text in a field of fixed width, an insertion
// point, and the editing keys that change them, so that every field edits
// alike. What a typed character may be is the caller's to decide.

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn::toolkit {

// The text being edited and the insertion point in it (0 to its length:
// at the length, after the last character).
struct LineEdit {
    std::string value;
    std::size_t position = 0;
    std::size_t width = 0;
    bool insert = true;
    // The text is the one the field offers, untouched by any key yet: the
    // first character typed replaces it whole, while an editing key first
    // keeps it for editing. A field sets it when it is entered.
    bool offered = false;
};

// True for the codes that type a character: the printable ones, blank to '~'.
bool is_typed_character(int code);

// Where the next typed character goes: the field's start while the offered
// text stands (typing replaces it), else the insertion point.
std::size_t typing_position(const LineEdit& edit);

// Puts a typed character at the insertion point, or, while the offered text
// stands, in place of that text. In insert mode a full field
// takes it only when its last character is a blank, which then drops off the
// end (a field that starts as one blank can be typed over); otherwise a full
// field refuses it with a beep.
void type_character(LineEdit& edit, char character);

// Applies one editing key: Left, Right, Home, End (after the last
// non-blank), Backspace, Del, Ins (insert / overwrite) and Ctrl+Y (empties
// the field). Each of them takes the offered text for editing. The result
// says whether `code` was one of them; any other key changes nothing.
bool apply_editing_key(LineEdit& edit, int code);

// The length of `text` without its trailing blanks.
std::size_t without_trailing_blanks(std::string_view text);

}  // namespace zarn::toolkit
