#pragma once
// The diskette format action.

namespace zarn::shell {

// Asks for a drive; for A or B, after a yes, hands "FORMAT A:" to the start
// command through "ZSTART.BAT" and ends the program (exit code 0). Any other
// drive is refused, and the action returns to the menu.
void DOFORMAT();

}  // namespace zarn::shell
