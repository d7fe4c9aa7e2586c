#pragma once
// Row 1 of the shell's screen: the release, the current project and the
// clock, in the STATUS colours.

#include <string>

#include "common/utils.h"

namespace zarn::shell {

// The 80 characters of the status line for a current project (or none):
// " ZARNion: 1.1.2" filled to 25, the project's name and directory (or
// "<no current project>") centred in 35, then 20 blanks.
std::string status_text(const common::PROJINFO& project);

// Draws the status line of the shell's record at row 1.
void SHOWSTATUS();

// The shell's clock, its keyboard idle hook: the time of day right-aligned
// in columns 65 to 79 of row 1.
void SHOWTIMEHOOK();

}  // namespace zarn::shell
