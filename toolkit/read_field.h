#pragma once
// The field reader: one line of text edited in a field of fixed width, with
// an optional prompt and frame. Its settings live in RTTT and the key that
// ended the last read in R_CHAR, as the programs expect of the toolkit.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::toolkit {

struct ReadSettings {
    int FCOL = 0;  // the field's colours
    int BCOL = 7;
    int PFCOL = 7;  // the prompt's colours
    int PBCOL = 0;
    int BOXFCOL = 7;  // the frame's colours
    int BOXBCOL = 0;
    char WHITESPACE = '\xB0';  // shown in the empty positions of the field
    bool BEGCURSOR = false;    // the cursor starts at the field's start, else after the text
    bool INSERT = true;        // typing inserts, else overwrites (Ins switches)
    bool ALLOWESC = true;      // Esc ends the read (the text then comes back unchanged)
    // The characters typing may put in the field (after upper-casing, where
    // the read does that); any other is refused with a beep. Empty: every
    // printable character.
    std::string ALLOWED;
    std::vector<int> ENDKEYS{13, 27};  // the keys that end a read
};

extern ReadSettings RTTT;
extern int R_CHAR;  // the key that ended the last read

// Reads a text at column, row: the prompt, then a field `width` characters
// wide holding `text`. Style 0 draws the prompt and field as they are; a
// frame style draws a frame around both (the prompt at column + 1, row + 1)
// and restores the screen beneath when the read ends. The field's
// editing keys: the printable characters, Left, Right, Home, End,
// Backspace, Del, Ins; Ctrl+Y empties the field. `text` is offered: the
// first character typed replaces it whole, while an editing key pressed
// first keeps it for editing. The result is the edited text with its
// trailing blanks removed (on Esc: `text` unchanged).
std::string READ_STRING(int column, int row, int width, std::string_view prompt, int style,
                        std::string_view text);
// The same, with letters upper-cased as they are typed.
std::string READ_STRING_UPPER(int column, int row, int width, std::string_view prompt, int style,
                              std::string_view text);
// The same, with every typed character shown as '*' (on the screen, and so
// never in a transcript); Esc gives the empty text.
std::string READ_PASSWORD(int column, int row, int width, std::string_view prompt, int style,
                          std::string_view text);

}  // namespace zarn::toolkit
