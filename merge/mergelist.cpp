/*
 * Keeps up to MAXFILES paths and shows a window of them with a cursor. Items are numbered from 1:
 * window row Y shows item TOPOFFSET + Y, which is stored in ITEMS[TOPOFFSET + Y - 1], and NDISP
 * counts the rows that hold items. DELETEITEM and ADDITEM therefore adjust these numbers along
 * with NITEMS before they redraw.
 */
#include "merge/mergelist.h"

#include <algorithm>
#include <cstddef>

#include "common/userint3.h"
#include "common/utils.h"
#include "merge/merge_globals.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::merge {

namespace {

constexpr int item_column = 15;
constexpr int first_row = 8;  // window row 1
constexpr int item_width = 40;
constexpr int black = 0;
constexpr int light_grey = 7;
constexpr std::string_view no_item_hint = "No item, use Ins to add";

}  // namespace

MERGELIST::MERGELIST(std::uint16_t rows) : LIST(rows) { CLEARITEMS(); }

std::string_view MERGELIST::entry(int item) const {
    // The view returned below points into ITEMS, so it must be used before that item changes.
    if (item < 1 || item > MAXFILES) return {};
    return ITEMS[static_cast<std::size_t>(item - 1)];
}

void MERGELIST::draw(int row_in_window, int foreground, int background,
                     std::string_view text) const {
    toolkit::WRITEAT(item_column, row_in_window + first_row - 1, foreground, background,
                     toolkit::PADLEFT(text, item_width));
}

void MERGELIST::HILT() {
    const int current = TOPOFFSET + Y;
    if (current <= NITEMS) {
        const common::FBATTRREC highlight = colour_of(common::HIGHLIGHT);
        draw(Y, highlight.FG, highlight.BG, entry(current));
    } else {
        draw(Y, black, light_grey, no_item_hint);
    }
}

void MERGELIST::UNHILT() {
    if (Y <= NDISP) {
        const common::FBATTRREC normal = colour_of(common::STATIC);
        draw(Y, normal.FG, normal.BG, entry(TOPOFFSET + Y));
    } else {
        draw(Y, light_grey, black, "");
    }
}

// Searches in list order, as the items need not be sorted. It starts below the cursor and wraps
// round to item 1: with the cursor on item 2 of 4 the order is 3, 4, 1, 2. CH must be upper case,
// since only the item's first letter is converted. 0 means no match.
std::uint16_t MERGELIST::BINSEARCH(char CH) {
    const auto starts_with = [&](int item) {
        const std::string_view text = entry(item);
        return !text.empty() && toolkit::upper_letter(text.front()) == CH;
    };
    const int current = TOPOFFSET + Y;
    const int start = current >= MAXFILES ? 1 : current + 1;
    for (int item = start; item <= NITEMS; ++item) {
        if (starts_with(item)) return static_cast<std::uint16_t>(item);
    }
    if (start != 1) {
        for (int item = 1; item <= NITEMS; ++item) {
            if (starts_with(item)) return static_cast<std::uint16_t>(item);
        }
    }
    return 0;
}

void MERGELIST::CLEARITEMS() {
    for (std::string& item : ITEMS) item.clear();
    COUNTITEMS();
}

void MERGELIST::COUNTITEMS() {
    NITEMS = 0;
    // Finds the last filled slot rather than counting filled ones: with slots 1 and 3 filled,
    // NITEMS is 3 and the gap stays.
    for (int item = MAXFILES; item >= 1; --item) {
        if (!entry(item).empty()) {
            NITEMS = static_cast<std::uint16_t>(item);
            break;
        }
    }
    NDISP = std::min(MAXDISP, NITEMS);
}

std::uint16_t MERGELIST::FINDITEM(std::string_view path) const {
    for (int item = 1; item <= NITEMS; ++item) {
        if (entry(item) == path) return static_cast<std::uint16_t>(item);
    }
    return 0;
}

void MERGELIST::DELETEITEM() {
    if (NITEMS == 0) {
        common::SBEEP();
        return;
    }
    const int current = TOPOFFSET + Y;
    // Deleting item 2 of 4 copies 3 and 4 up one slot; the old slot 4 is cleared further down,
    // once NITEMS is 3.
    for (int item = current; item < NITEMS && item < MAXFILES; ++item) {
        ITEMS[static_cast<std::size_t>(item - 1)] = ITEMS[static_cast<std::size_t>(item)];
    }
    --NITEMS;
    if (NITEMS - TOPOFFSET < MAXDISP) {
        if (TOPOFFSET > 0) {
            --TOPOFFSET;
        } else if (Y > 1) {
            --Y;
        }
    }
    if (NITEMS < MAXFILES) ITEMS[NITEMS].clear();
    if (NITEMS - TOPOFFSET < NDISP) NDISP = static_cast<std::uint16_t>(NITEMS - TOPOFFSET);
    // Deleting the sole item leaves NITEMS 0 and Y 1, so Y drops to 0 and is put back to 1, the
    // row where HILT then shows the hint.
    if (TOPOFFSET + Y > NITEMS) {
        --Y;
        if (Y == 0) {
            Y = 1;
            ITEMS[0].clear();
        }
    }
    UPDATE();
    HILT();
}

void MERGELIST::ADDITEM(std::string_view path) {
    if (NITEMS >= MAXFILES) return;
    ++NITEMS;
    NDISP = std::min(NITEMS, MAXDISP);
    Y = static_cast<std::uint16_t>(NITEMS - TOPOFFSET);
    if (Y > NDISP) {
        if (NDISP < MAXDISP) {
            ++NDISP;
        } else {
            Y = NDISP;
            ++TOPOFFSET;
        }
    }
    ITEMS[static_cast<std::size_t>(NITEMS - 1)] = std::string(path);
    UPDATE();
}

std::string MERGELIST::GETITEM() const { return std::string(entry(TOPOFFSET + Y)); }

// Changes the text alone: NITEMS is not recounted and nothing is redrawn.
void MERGELIST::SETITEM(std::string_view path) {
    const int current = TOPOFFSET + Y;
    if (current >= 1 && current <= MAXFILES) {
        ITEMS[static_cast<std::size_t>(current - 1)] = std::string(path);
    }
}

}  // namespace zarn::merge
