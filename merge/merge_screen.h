#pragma once
// What the merge program's screens share: the title row, the prompt lines
// of row 25 (centred in the HELP colours) and the error message box.

#include <array>
#include <string_view>

namespace zarn::merge {

inline constexpr std::array<std::string_view, 6> PROMPTLINES = {
    "ENTER- Change  Ins- Add  Del- Delete file  F10- Merge files  Esc- Cancel",
    "Select a file and press ENTER",
    "Enter Beginning Monday meter reading",
    "Enter Friday meter reading",
    "Enter Ending Monday meter reading",
    "Enter meter count increment (1- every car or 1/2- every two cars)",
};

// Clears row 25 in the HELP colours and, for k from 1 to 6, centres prompt
// line k on it.
void SHOWPROMPTLINE(int k);

// Clears the whole screen in the BACKGROUND colours and centres the title
// on row 1, filled with blanks in the STATUS colours.
void show_title_screen(std::string_view title);

// The message, scrolling through a field of 40 columns in a box at column
// 20, row 10, in the ERROR colours, until a key is pressed.
void show_error(std::string_view message);

}  // namespace zarn::merge
