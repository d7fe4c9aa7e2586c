#pragma once
// MERGELIST: the selection screen's list of survey file pairs, a LIST of at
// most MAXFILES paths without extension, one per row from column 15 of row
// 8 in 40 columns. Entries 1 to NITEMS are in use and not empty; the others
// are empty. The current item is item TOPOFFSET + Y.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/listobj.h"
#include "merge/file_list.h"

namespace zarn::merge {

class MERGELIST : public common::LIST {
public:
    // An empty list in a window of `rows` rows.
    explicit MERGELIST(std::uint16_t rows);

    // The current row: its entry in the HIGHLIGHT colours, or the hint "No
    // item, use Ins to add" in black on light grey where there is none.
    void HILT() override;
    // The row of Y: its entry in the STATIC colours, or blanks in light grey
    // on black beyond the rows in use.
    void UNHILT() override;
    // The next item after the current one whose first character, upper-cased,
    // is CH, going round to item 1 once; 0 for none.
    std::uint16_t BINSEARCH(char CH) override;

    // Empties every entry.
    void CLEARITEMS();
    // NITEMS := the last entry in use; NDISP := the rows that shows.
    void COUNTITEMS();
    // The first item whose entry is exactly `path`; 0 for none.
    std::uint16_t FINDITEM(std::string_view path) const;
    // Removes the current item (a beep when there is none).
    void DELETEITEM();
    // Adds `path` as the last item, which becomes the current one.
    void ADDITEM(std::string_view path);
    // The current item's entry, and a new one for it.
    std::string GETITEM() const;
    void SETITEM(std::string_view path);

    FILELIST ITEMS;

private:
    // The entry of item `item` (from 1); nothing outside the list.
    std::string_view entry(int item) const;
    void draw(int row_in_window, int foreground, int background, std::string_view text) const;
};

}  // namespace zarn::merge
