#pragma once
// "Colors.cfg" in the system directory: the foreground and background colour
// of each colour role, 18 bytes in the order of LOGICALATTRS, nothing else.

#include "common/utils.h"

namespace zarn::shell {

inline constexpr common::ATTRARRAY colour_screen_defaults = {{
    {7, 1},   // BACKGROUND
    {7, 1},   // STATIC
    {10, 7},  // HIGHLIGHT
    {11, 7},  // STATUS
    {7, 0},   // INPUT
    {0, 3},   // HELP
    {1, 1},   // FRAME
    {4, 15},  // ALERT
    {14, 6},  // ERROR
}};

inline constexpr common::ATTRARRAY monochrome_defaults = {{
    {7, 0},   // BACKGROUND
    {0, 7},   // STATIC
    {15, 7},  // HIGHLIGHT
    {7, 0},   // STATUS
    {7, 0},   // INPUT
    {0, 7},   // HELP
    {7, 7},   // FRAME
    {15, 7},  // ALERT
    {15, 7},  // ERROR
}};

// Loads ATTRS of the shell's record from "Colors.cfg", or, when the file is
// missing, gives it the defaults of the screen (colour or monochrome) and
// writes them to a new file. A file that cannot be opened (one beep) or holds
// fewer than 18 bytes gives the defaults and is left as it is; its bytes are
// taken whatever their values. A failed creation beeps and keeps the
// defaults for this run; a read or write error ends the program with the
// run-time error report.
void GETCOLORS();

}  // namespace zarn::shell
