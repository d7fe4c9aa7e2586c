#pragma once
// Pop-up windows over saved screen areas, message boxes, and the cursor.

#include <string_view>

namespace zarn::toolkit {

// Saves the rectangle (and the cursor), then draws a blanked frame on it.
void MKWIN(int left, int top, int right, int bottom, int foreground, int background, int style);
// Restores what the last window still open covered (nothing when none is).
void RMWIN();

// Where a box `width` columns wide and `height` rows high has its top-left
// corner so that all of it lies on the screen: at column, row when it fits
// there, else moved left and up (or right and down) no further than needed.
struct BoxCorner {
    int column = 1;
    int row = 1;
};
BoxCorner fitting_corner(int column, int row, int width, int height);

// A framed box three rows high with its top-left corner at column, row,
// holding `text` at column + 1, row + 1; it stays until a key is pressed,
// then the screen beneath is restored. The key is consumed; TEMPMESSAGEBOXCH
// returns it. The box always lies whole on the screen: a text longer than
// the 78 columns inside a box of the screen's width is cut there, and a box
// that would reach past the right edge (or the last row) stands further
// left (or up).
void TEMPMESSAGEBOX(int column, int row, int foreground, int background, int style,
                    std::string_view text);
int TEMPMESSAGEBOXCH(int column, int row, int foreground, int background, int style,
                     std::string_view text);

// Keeps a copy of the whole screen as page `page` (1 to 4).
void SAVESCREEN(int page);

// The text cursor, columns and rows from 1.
void GOTOXY(int column, int row);
int WHEREX();
int WHEREY();
// Shows the cursor in the shape found at start / hides it.
void ONCURSOR();
void OFFCURSOR();
// 80 x 25 text; the mode the program found at start.
void SET25LINES();
void RESET_STARTUP_MODE();

}  // namespace zarn::toolkit
