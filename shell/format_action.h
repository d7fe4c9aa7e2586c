#pragma once
// The diskette format action and its drive prompt.

namespace zarn::shell {

// Asks for a drive; for A or B, after a yes, hands "FORMAT A:" to the start
// command through "ZSTART.BAT" and ends the program (exit code 0). Any other
// drive is refused, and the action returns to the menu.
void DOFORMAT();

// Asks "Drive: " until the first character of the entry is a letter A to F
// (either case): true with DRIVE that letter in upper case, or false on Esc.
bool GETDRIVE(char& DRIVE);
// True when the letter, upper-cased, is A or B.
bool FLOPPYDRIVE(char DRIVE);

}  // namespace zarn::shell
