#pragma once
// The state and the steps of the transfer screen (filemav.cpp: the key
// loops and the drives; filemav_draw.cpp: the screen; filemav_files.cpp:
// copy, rename, delete). Each pane operation is written once and takes the
// pane and its mode: 1 while the left pane is the origin, 2 while the right
// one is.

#include <string_view>

#include "maintenance/filemav_lists.h"

namespace zarn::maintenance::filemav {

inline constexpr int left_origin = 1;
inline constexpr int right_origin = 2;

class TransferScreen {
public:
    // The screen's own drive prompt at column 28, row 15: the right pane's
    // drive; false on Esc.
    bool GETDRIVE();
    // The first reads, the screen, and the left pane's key loop until DONE.
    void run();

    // Clears the screen, draws it for the mode, both lists and their paths.
    void REDRAW(int mode);
    void DRAWSCREEN(int mode);
    void HELPLINE(int mode) const;
    // The direction arrow and the "Origin"/"Destination" labels of the mode.
    void draw_direction(int mode) const;

    // Asks for another drive of the right pane and reads it.
    void CHANGEDRIVE();
    // The right pane's key loop; its last key.
    int SECOND();

    // The keys both panes take alike (the cursor keys, Enter, F2, F3, F4,
    // Del) on `pane`, the active one, with `other` the other pane; false for
    // any other key.
    bool pane_key(DIRLIST& pane, DIRLIST& other, int mode, int code);

    // The current file of `origin` copied to `destination` (a ".DAY" with
    // its ".END"); `mode` is the origin's. Enter copies from the left pane
    // to the right one (COPYTOCA) or back (COPYTOAC).
    void copy_file(DIRLIST& origin, DIRLIST& destination, int mode);
    void RENAMEFILE(DIRLIST& pane, int mode);
    void DELETEFILE(DIRLIST& pane, int mode);

    DIRLIST DL{0, 1};
    MENULIST ML{0, 1};
    bool DONE = false;

private:
    // The pane's path over its frame's top line.
    static void draw_path(const DIRLIST& pane, int column);
    // A message of the screen: yellow on red, at column 20, row 15, 40 wide.
    static void show_message(std::string_view text);
};

}  // namespace zarn::maintenance::filemav
