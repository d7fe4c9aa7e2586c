#pragma once
// The transfer screen: the project's input directory on the left, a
// diskette drive on the right; survey files are copied from one to the
// other, renamed and deleted, a ".DAY" file always with the ".END" file of
// its name.

namespace zarn::maintenance {

// Choice 1: asks for the right pane's drive, then runs the screen until Esc
// or F10.
void COPYFILES();

}  // namespace zarn::maintenance
