/*
 * Moves, searches, fills and paints the two file lists. The moves in LIST change only TOPOFFSET
 * and Y and reach the screen through the virtual HILT and UNHILT, so one set of moves serves both
 * columns. Those two paint the row that Y names at that moment, so the old highlight has to go
 * before Y changes, or be painted over by a full UPDATE. GETCURRENTDIR comes first, since it sets
 * the counts the moves are bounded by.
 */
#include "maintenance/filemav_lists.h"

#include <algorithm>
#include <utility>

#include "common/project_paths.h"
#include "common/userint3.h"
#include "maintenance/filemav_colours.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/drives.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::maintenance::filemav {

namespace {

using namespace colour;

constexpr std::size_t name_width = 12;
constexpr std::string_view placeholder = "No data files";

// The drive a pane reads: its path's own "X:", or the current drive for a
// path relative to the current directory (the left pane's).
char drive_letter(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return toolkit::upper_letter(path[0]);
    return dos::drives().current_drive();
}

}  // namespace

LIST::LIST(std::int16_t V0, std::int16_t Y0) : TOPOFFSET(V0), Y(Y0) {}

// UNHILT paints the row Y names, so Y is borrowed as the loop counter and then put back. The loop
// covers MAXDISP rows, not NDISP, so unused rows are blanked too. No highlight is left, and the
// caller follows with HILT.
void LIST::UPDATE() {
    const std::int16_t kept = Y;
    for (Y = 1; Y <= MAXDISP; ++Y) UNHILT();
    Y = kept;
}

void LIST::SCROLLUP() {
    if (TOPOFFSET + Y < NITEMS) {
        ++TOPOFFSET;
        UPDATE();
    }
}

void LIST::SCROLLDOWN() {
    if (TOPOFFSET > 0) {
        --TOPOFFSET;
        UPDATE();
    }
}

void LIST::GOUP() {
    UNHILT();
    if (Y > 1) {
        --Y;
    } else if (TOPOFFSET > 0) {
        SCROLLDOWN();
    } else {
        common::SBEEP();
    }
    HILT();
}

void LIST::GODOWN() {
    UNHILT();
    // In an empty list NDISP is 0 while Y is 1, so both tests fail and the key beeps.
    if (Y < NDISP) {
        ++Y;
    } else if (TOPOFFSET + NDISP < NITEMS) {
        SCROLLUP();
    } else {
        common::SBEEP();
    }
    HILT();
}

// A page is one row less than the window, so one row stays in sight; from
// TOPOFFSET 15 and below the window goes to the top.
void LIST::PAGEUP() {
    // From TOPOFFSET 20 the window goes to 6, and item 21, the old top row, is now on row 15.
    TOPOFFSET = TOPOFFSET > MAXDISP ? static_cast<std::int16_t>(TOPOFFSET - (MAXDISP - 1)) : 0;
    UPDATE();
    HILT();
}

void LIST::PAGEDOWN() {
    // Y is kept, so the offset must stop at NITEMS - MAXDISP: with 40 items, 20 goes to 25 rather
    // than 34, and row 15 shows item 40.
    if (NITEMS > MAXDISP) {
        TOPOFFSET = std::min<std::int16_t>(static_cast<std::int16_t>(TOPOFFSET + MAXDISP - 1),
                                           static_cast<std::int16_t>(NITEMS - MAXDISP));
    }
    UPDATE();
    HILT();
}

void LIST::FIRST() {
    UNHILT();
    Y = 1;
    if (TOPOFFSET > 0) {
        TOPOFFSET = 0;
        UPDATE();
    }
    HILT();
}

// In an empty list the cursor stays on row 1, on the placeholder.
void LIST::LAST() {
    if (NITEMS == 0) {
        common::SBEEP();
        return;
    }
    UNHILT();
    Y = NDISP;
    if (NITEMS - NDISP > TOPOFFSET) {
        TOPOFFSET = static_cast<std::int16_t>(NITEMS - NDISP);
        UPDATE();
    }
    HILT();
}

void LIST::SEARCHMOVE(char CH) {
    // An item above the window comes in on the top row, one below it on the bottom row: with NDISP
    // 15, item 40 gives TOPOFFSET 25 and Y 15.
    const std::int16_t found = BINSEARCH(CH);
    if (found == 0) {
        common::SBEEP();
    } else if (found <= TOPOFFSET) {
        Y = 1;
        TOPOFFSET = static_cast<std::int16_t>(found - 1);
        UPDATE();
        HILT();
    } else if (found > TOPOFFSET + NDISP) {
        Y = NDISP;
        TOPOFFSET = static_cast<std::int16_t>(found - NDISP);
        UPDATE();
        HILT();
    } else {
        UNHILT();
        Y = static_cast<std::int16_t>(found - TOPOFFSET);
        HILT();
    }
}

DIRLIST::DIRLIST(std::int16_t V0, std::int16_t Y0) : DIRLIST(V0, Y0, 0, common::INPUTPATH()) {}

DIRLIST::DIRLIST(std::int16_t V0, std::int16_t Y0, std::int16_t drive, std::string path)
    : LIST(V0, Y0), DRIVE(drive), CURRENTPATH(std::move(path)) {}

const DIRITEMTYPE& DIRLIST::item(std::int16_t number) const {
    // Clamped to the array, not to NITEMS, so that item 1 can still be read for the placeholder
    // when the list is empty.
    return L[static_cast<std::size_t>(std::clamp<std::int16_t>(number, 1, MAXITEMS) - 1)];
}

void DIRLIST::draw_row(int column, bool highlighted) const {
    toolkit::set_text_attribute(highlighted ? black : grey, highlighted ? grey : black);
    toolkit::GOTOXY(column, Y + LISTBEGINS);
    // Rows past the last item are blanked to wipe what a longer list left there. The highlighted
    // row skips this test, which lets the placeholder show in an empty list.
    if (!highlighted && Y > NDISP) {
        toolkit::write_text(std::string(WIDTH1, ' '));
    } else {
        const DIRITEMTYPE& shown = item(static_cast<std::int16_t>(TOPOFFSET + Y));
        toolkit::write_text(toolkit::PADLEFT(shown.NAME, name_width) +
                            (shown.FTYPE == FILETYPE::DIR ? "<DIR>" : "     "));
    }
    toolkit::set_text_attribute(grey, black);
}

void DIRLIST::HILT() { draw_row(BLP, true); }

void DIRLIST::UNHILT() { draw_row(BLP, false); }

std::int16_t DIRLIST::BINSEARCH(char CH) {
    const auto first_from = [&](std::int16_t start) -> std::int16_t {
        for (std::int16_t number = start; number <= NITEMS; ++number) {
            const std::string& name = item(number).NAME;
            if (!name.empty() && toolkit::upper_letter(name.front()) == CH) return number;
        }
        return 0;
    };
    const std::int16_t start = static_cast<std::int16_t>(TOPOFFSET + Y + 1);
    const std::int16_t found = first_from(start);
    if (found != 0 || start == 1) return found;
    // The second pass takes in the current item again, so a letter that only this item matches
    // returns its own number, not 0.
    return first_from(1);
}

std::int16_t DIRLIST::SEARCHNAME(std::string_view S) const {
    for (std::int16_t number = 1; number <= NITEMS; ++number) {
        if (item(number).NAME == S) return number;
    }
    return 0;
}

// An exchange sort: after pass i the smallest remaining name stands in L[i]. NITEMS must be set
// before the call.
void DIRLIST::QUICKSORT() {
    for (std::int16_t i = 0; i + 1 < NITEMS; ++i) {
        for (std::int16_t j = static_cast<std::int16_t>(i + 1); j < NITEMS; ++j) {
            auto& first = L[static_cast<std::size_t>(i)];
            auto& second = L[static_cast<std::size_t>(j)];
            if (first.NAME > second.NAME) std::swap(first, second);
        }
    }
}

void DIRLIST::GETCURRENTDIR() {
    toolkit::MKWIN(20, 10, 60, 12, yellow, red, toolkit::frame::single);
    toolkit::WRITEAT(22, 11, yellow, red,
                     std::string("Reading drive ") + drive_letter(CURRENTPATH) + ":");
    if (CURRENTPATH.empty() || CURRENTPATH.back() != '\\') CURRENTPATH += '\\';
    // Set before the search, so it stays when nothing is found; the first name found overwrites
    // it.
    L[0].NAME = std::string(placeholder.substr(0, name_width));
    std::int16_t count = 0;
    dos::DirectorySearch search;
    dos::FoundEntry found;
    for (int result = search.first(CURRENTPATH + "*.*", dos::attribute::system, found);
         result == dos::code::success && count < MAXITEMS; result = search.next(found)) {
        L[static_cast<std::size_t>(count)] =
            DIRITEMTYPE{found.name.substr(0, name_width), FILETYPE::DAT};
        ++count;
    }
    NITEMS = count;
    NDISP = std::min(count, MAXDISP);
    QUICKSORT();
    TOPOFFSET = 0;
    Y = 1;
    toolkit::RMWIN();
}

std::string DIRLIST::GETCURRENTFILE() const {
    // Relies on the backslash GETCURRENTDIR adds. With NITEMS 0 the result ends in the
    // placeholder, not in a file name.
    return CURRENTPATH + item(static_cast<std::int16_t>(TOPOFFSET + Y)).NAME;
}

MENULIST::MENULIST(std::int16_t V0, std::int16_t Y0) : DIRLIST(V0, Y0, 1, "") {}

void MENULIST::HILT() { draw_row(BLP2, true); }

void MENULIST::UNHILT() { draw_row(BLP2, false); }

}  // namespace zarn::maintenance::filemav
