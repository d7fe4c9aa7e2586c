#pragma once
// "Colors.cfg" in the system directory: the foreground and background colour
// of each colour role, 18 bytes in the order of LOGICALATTRS, nothing else.

#include "common/default_colors.h"

namespace zarn::shell {

using common::colour_screen_defaults;
using common::monochrome_defaults;

// Loads ATTRS of the shell's record from "Colors.cfg", or, when the file is
// missing, gives it the defaults of the screen (colour or monochrome) and
// writes them to a new file. A file that cannot be opened (one beep) or holds
// fewer than 18 bytes gives the defaults and is left as it is; its bytes are
// taken whatever their values. A failed creation beeps and keeps the
// defaults for this run; a read or write error ends the program with the
// run-time error report.
void GETCOLORS();

}  // namespace zarn::shell
