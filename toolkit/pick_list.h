#pragma once
// The pick list: text entries in a frame, one row each, with a highlighted
// bar that the user moves to an entry and chooses. Its settings live in LTTT,
// as the programs expect of the toolkit; the outcome is returned.

#include <functional>
#include <string>
#include <vector>

#include "toolkit/screen.h"

namespace zarn::toolkit {

// Called with every key before the list acts on it, and the number (from 1)
// of the entry highlighted then (0 for an empty list). The hook may change
// the key, and setting it to 0 swallows it: the list then does nothing.
using ListHook = std::function<void(int& key, int entry)>;

struct ListSettings {
    // The frame's top-left corner. The list takes columns X to
    // X + TOPICWIDTH + 5 and rows Y to Y + LINES + 1, fewer rows when it has
    // fewer than LINES entries.
    int X = 10;
    int Y = 5;
    int LINES = 10;               // entry rows shown at once; more entries scroll
    int TOPICWIDTH = 0;           // columns of entry text; 0: as wide as the longest entry
    bool ALLOWESC = true;         // Esc (and the mouse's second button) closes the list
    int BOXTYPE = frame::single;  // frame::none draws no frame and leaves the border as it is
    int BOXFCOL = 7;              // the frame
    int BOXBCOL = 0;
    int CAPFCOL = 15;  // the caption, on the frame's background
    int NORFCOL = 7;   // the entries; BACCOL is the background inside the frame
    int BACCOL = 0;
    int HIFCOL = 0;  // the highlighted entry
    int HIBCOL = 7;
    // The bar's ends: LEFTCHAR before the highlighted entry's text and
    // RIGHTCHAR after it, in the highlight colours.
    char LEFTCHAR = '\x10';
    char RIGHTCHAR = '\x11';
    // With ALLOWTOGGLE the select keys mark and unmark entries instead of
    // choosing one: a marked entry shows TOGGLECHAR in the column just inside
    // the frame, on the left with LEFTSIDE, else on the right.
    char TOGGLECHAR = '\xFB';
    bool ALLOWTOGGLE = false;
    bool LEFTSIDE = true;
    // END_CHARS close the list. SELECT_CHARS choose the highlighted entry,
    // which closes the list too unless ALLOWTOGGLE is set (then they toggle
    // its mark, and only the end keys close it). The mouse's first button
    // counts as Enter unless a set names it itself.
    std::vector<int> END_CHARS{13};
    std::vector<int> SELECT_CHARS{13};
    ListHook HOOK;
    int L_PICK = 1;  // the entry highlighted at the start (held within the list)
    // Shown on the frame's top edge from column X + 2, cut to fit; none when empty.
    std::string CAPTION;
};

extern ListSettings LTTT;

struct ListResult {
    int key = 0;               // the key that closed the list; 27 for Esc and the second button
    int pick = 0;              // the entry highlighted then, from 1; 0 for an empty list
    bool selected = false;     // it closed on a select key
    std::vector<bool> marked;  // one per entry: marked with ALLOWTOGGLE
};

// Shows the entries with the settings of LTTT and lets the user move the bar
// until a key closes the list: Up and Down (and the mouse moving up and
// down) by one entry, PgUp and PgDn by the rows shown, Home and End to the
// first and last entry; a printable character other than the blank moves to
// the next entry whose text begins with it, case ignored, and beeps when
// there is none. Esc without ALLOWESC, and keys the list does not know,
// change nothing (the hook still sees them). The list stays drawn as it was
// last shown; the caller clears it. The cursor is hidden meanwhile and given
// back its shape afterwards.
ListResult SHOW_LIST(const std::vector<std::string>& entries);
// The same with settings of the caller's own (the directory picker's).
ListResult show_list(const ListSettings& settings, const std::vector<std::string>& entries);

}  // namespace zarn::toolkit
