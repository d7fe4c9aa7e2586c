#pragma once
// The screen-attribute routine of the report programs.

#include "reports/arguments.h"

namespace zarn::reports {

// GFATTR(top, left, bottom, right, attribute) sets the attribute byte of
// every cell of a screen rectangle (edges included) straight in the text
// buffer of the current video mode, leaving the characters. Rows count 0 to
// 24, columns 0 to 79; each argument counts by its low byte. A top row past
// 24, a left column past 79, or a bottom row or right column before the top
// or left one (as signed bytes) paints nothing; a bottom row or right column
// past the screen is clipped to its edge. Nothing happens outside the 80 x 25
// text modes 2, 3 and 7. Returns nothing to the caller.
void GFATTR(ArgumentSource& arguments);

}  // namespace zarn::reports
