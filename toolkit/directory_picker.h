#pragma once
// The directory picker: the files of a directory that match a mask, in a
// pop-up window, for the user to choose one. Its settings live in DTTT, as
// the programs expect of the toolkit.

#include <string>
#include <string_view>

#include "toolkit/screen.h"

namespace zarn::toolkit {

// Orders of the picker's entries (INITSORT). Directories always come before
// files, ".." first; the order applies within each group.
namespace directory_sort {
inline constexpr int none = 0;       // as the directory search gives them
inline constexpr int name = 1;       // by name, then extension
inline constexpr int extension = 2;  // by extension, then name
inline constexpr int date = 3;       // newest first
inline constexpr int size = 4;       // largest first
}  // namespace directory_sort

struct DirectorySettings {
    // The window's top row; it spans TOPY to TOPY + ROWS + 1, centred across
    // the screen, and both are cut down to keep it on the screen.
    int TOPY = 5;
    int ROWS = 12;         // entry rows shown at once; more entries scroll
    bool ALLOWESC = true;  // Esc (and the mouse's second button) leaves with return code 1
    int INITSORT = directory_sort::name;  // a value that is no order listed keeps the search's
    // Subdirectories (and ".." below a root) are listed, marked "<DIR>"; Enter
    // on one goes into it, and a result then has the new directory's full DOS
    // path in front ("C:\ZARN\PROJ1\InpData\OLD\X.LFA").
    bool ALLOWCD = true;
    // Ins asks for a file name: a valid DOS name is the result at once
    // (whether it exists or not), a name with wildcards becomes the mask, and
    // anything else beeps. The input field uses RTTT's colours.
    bool ALLOWINPUT = true;
    int BOXTYPE = frame::single;
    int BOXFCOL = 7;  // the frame
    int BOXBCOL = 0;
    int CAPFCOL = 15;  // the directory and mask on the top edge, on the frame's background
    int NORFCOL = 7;   // the entries and messages; BACCOL is the background inside
    int BACCOL = 0;
    int HIFCOL = 0;  // the highlighted entry
    int HIBCOL = 7;
};

extern DirectorySettings DTTT;

// Return codes of DISPLAY_DIRECTORY besides 0 (a file chosen) and the DOS
// code of a directory that cannot be listed (3 when it is missing, 15 for a
// malformed drive ...), which the picker shows until a key is pressed.
namespace directory_result {
inline constexpr int chosen = 0;
inline constexpr int escaped = 1;
inline constexpr int nothing_to_pick = 18;  // Enter in a list without entries
}  // namespace directory_result

// Lists the files of the mask's directory that match its last name (all
// files when it has none), such as "C:\ZARN\PROJ1\InpData\*.lfa", and lets
// the user choose one with the keys of the pick list (pick_list.h): Enter or
// the mouse's first button chooses. The result is the chosen file's path: the
// mask's directory part exactly as given (blanks and spelling kept, "" for a
// mask without one), then the name as DOS shows it. It is empty whenever the
// return code is not 0. A directory without matching entries shows
// "No files match" and the mask in the window. The screen beneath the
// window is restored before the picker returns.
std::string DISPLAY_DIRECTORY(std::string_view mask, int& return_code);

}  // namespace zarn::toolkit
