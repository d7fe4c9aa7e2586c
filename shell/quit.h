#pragma once
// The shell's exit steps.

namespace zarn::shell {

// Restores the video mode found at start, leaves "ZSTART.BAT" holding "CLS"
// and switches the printer's compressed print off.
void QUIT();

}  // namespace zarn::shell
