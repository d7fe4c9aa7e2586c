/*
 * Moves a highlight through a list that may be taller than its window and, in MENULIST, runs a
 * pop-up that returns the number of the item chosen. The item under the highlight is TOPOFFSET +
 * Y, with Y counted from 1 within the window and TOPOFFSET the number of items hidden above it.
 * LIST changes these two and leaves drawing to HILT and UNHILT, which paint the row Y names, so a
 * single-row move calls UNHILT before changing Y and HILT after.
 */
#include "common/listobj.h"

#include <cstddef>

#include "common/default_colors.h"
#include "common/globals.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "platform/presenter.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::common {

namespace {

namespace key = platform::key;

// Sums and differences of positions, wrapped to 16 bits as the list keeps
// them (C++ would compute them in int and let them go negative).
constexpr std::uint16_t plus(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>(a + b);
}
constexpr std::uint16_t minus(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>(a - b);
}

// The season pop-up belongs to Setup, which has bound the shared record
// before it draws one; a list drawn without the record (a program started
// by hand, a test) takes the colour screen's default colours of its roles.
FBATTRREC colours_of(LOGICALATTRS role) {
    if (GLOBALS) return GLOBALS->ATTR(role);
    return colour_screen_defaults[static_cast<std::size_t>(role)];
}

// Item `item` (from 1) of SEASONLIST; nothing outside it, so that a caller's
// out-of-range choice draws a blank row instead of reading past the list.
std::string_view season_item(std::uint16_t item) {
    if (item < 1 || item > SEASONLIST.size()) return {};
    return SEASONLIST[item - 1u];
}

}  // namespace

LIST::LIST(std::uint16_t rows) : MAXDISP(rows) {}

std::uint16_t LIST::BINSEARCH(char) { return 0; }

// UNHILT draws whatever row Y names, so Y is lent to the loop and put back. The rows all end up
// plain, and the caller highlights one again with HILT.
void LIST::UPDATE() {
    const std::uint16_t kept = Y;
    // Counted in int: a window of 65535 rows must not wrap the counter.
    for (int row = 1; row <= MAXDISP; ++row) {
        Y = static_cast<std::uint16_t>(row);
        UNHILT();
    }
    Y = kept;
}

void LIST::SCROLLUP() {
    if (plus(Y, TOPOFFSET) < NITEMS) {
        TOPOFFSET = plus(TOPOFFSET, 1);
        UPDATE();
    }
}

void LIST::SCROLLDOWN() {
    if (TOPOFFSET > 0) {
        TOPOFFSET = minus(TOPOFFSET, 1);
        UPDATE();
    }
}

void LIST::GOUP() {
    UNHILT();
    if (Y > 1) {
        Y = minus(Y, 1);
    } else if (TOPOFFSET > 0) {
        // Y stays at 1 and the window moves instead: with TOPOFFSET 3 the highlight goes from item
        // 4 to item 3.
        SCROLLDOWN();
    } else {
        SBEEP();
    }
    HILT();
}

void LIST::GODOWN() {
    UNHILT();
    if (Y < NDISP) {
        Y = plus(Y, 1);
    } else if (plus(TOPOFFSET, NDISP) < NITEMS) {
        SCROLLUP();
    } else {
        SBEEP();
    }
    HILT();
}

void LIST::PAGEUP() {
    // Keeps one row in view: with MAXDISP 5, an offset of 12 becomes 8, so item 13 moves from the
    // first row to the last.
    TOPOFFSET = TOPOFFSET > MAXDISP ? plus(minus(TOPOFFSET, MAXDISP), 1) : 0;
    UPDATE();
    HILT();
}

void LIST::PAGEDOWN() {
    if (NITEMS > MAXDISP) {
        TOPOFFSET = minus(plus(TOPOFFSET, MAXDISP), 1);
        // Holds the last page full: 12 items in 5 rows allow an offset of at most 7.
        if (TOPOFFSET > minus(NITEMS, MAXDISP)) TOPOFFSET = minus(NITEMS, MAXDISP);
    }
    UPDATE();
    HILT();
}

void LIST::FIRST() {
    UNHILT();
    Y = 1;
    if (TOPOFFSET != 0) {
        TOPOFFSET = 0;
        UPDATE();
    }
    HILT();
}

void LIST::LAST() {
    if (NITEMS < 1) return;
    UNHILT();
    Y = NDISP;
    // NDISP must not exceed NITEMS, or the difference wraps to a large offset.
    if (TOPOFFSET < minus(NITEMS, NDISP)) {
        TOPOFFSET = minus(NITEMS, NDISP);
        UPDATE();
    }
    HILT();
}

// BINSEARCH returns an item number, 0 for none. An item outside the window is brought to the
// nearer edge: with NDISP 5 and offset 0, item 10 gives Y 5 and offset 5.
void LIST::SEARCHMOVE(char CH) {
    const std::uint16_t N = BINSEARCH(CH);
    if (N == 0) {
        SBEEP();
    } else if (N <= TOPOFFSET) {
        Y = 1;
        TOPOFFSET = minus(N, 1);
        UPDATE();
        HILT();
    } else if (N > plus(TOPOFFSET, NDISP)) {
        Y = NDISP;
        TOPOFFSET = minus(N, NDISP);
        UPDATE();
        HILT();
    } else {
        UNHILT();
        Y = minus(N, TOPOFFSET);
        HILT();
    }
}

MENULIST::MENULIST(std::uint16_t CHOICE0, std::uint16_t X0, std::uint16_t Y0,
                   std::uint16_t NSEASONS)
    : LIST(NSEASONS), XR(X0), YR(Y0), CHOICE(CHOICE0), ITEMWIDTH(LISTWITH) {
    Y = CHOICE0;
    NITEMS = NSEASONS;
    NDISP = MAXDISP;
}

void MENULIST::draw_row(bool highlighted) {
    const FBATTRREC colours = colours_of(highlighted ? HIGHLIGHT : STATIC);
    const std::string_view item = season_item(plus(TOPOFFSET, Y));
    std::string shown(item);
    shown += SPACE(static_cast<std::int16_t>(ITEMWIDTH - static_cast<int>(item.size())));
    // Places the item first chosen at row YR: with YR 10 and CHOICE 3, Y 1 is drawn at 8 and Y 3
    // at 10.
    toolkit::WRITEAT(XR, minus(plus(YR, Y), CHOICE), colours.FG, colours.BG, shown);
}

void MENULIST::HILT() { draw_row(true); }

void MENULIST::UNHILT() { draw_row(false); }

std::string MENULIST::GETTHEITEM() { return std::string(season_item(plus(TOPOFFSET, Y))); }

std::uint16_t MENULIST::POPUPMENU() {
    const FBATTRREC frame_colours = colours_of(FRAME);
    const std::uint16_t top = minus(YR, CHOICE);
    // The frame lies one cell outside the rows: with YR 10, CHOICE 3 and four items it runs from 7
    // to 12 around rows 8 to 11.
    toolkit::MKWIN(minus(XR, 1), top, plus(XR, ITEMWIDTH), plus(top, plus(NITEMS, 1)),
                   frame_colours.FG, frame_colours.BG, toolkit::frame::single);
    UPDATE();
    HILT();
    bool done = false;
    while (!done) {
        switch (toolkit::GETKEY()) {
            case key::up:
            case key::mouse_up:
                GOUP();
                break;
            case key::down:
            case key::mouse_down:
                GODOWN();
                break;
            case key::page_up:
                PAGEUP();
                break;
            case key::page_down:
                PAGEDOWN();
                break;
            case key::home:
                FIRST();
                break;
            case key::end:
                LAST();
                break;
            case key::enter:
            case key::mouse_first_button:
                done = true;
                break;
            case key::escape:
            case key::mouse_second_button:
                // Makes the sum returned below equal CHOICE again, so Esc gives the same result as
                // confirming the original item.
                Y = minus(CHOICE, TOPOFFSET);
                done = true;
                break;
            default:
                break;
        }
    }
    toolkit::RMWIN();
    return plus(TOPOFFSET, Y);
}

}  // namespace zarn::common
