#pragma once
// Pick lists: LIST keeps a window of rows over a longer list of items and
// moves a highlighted cursor through it; a descendant says how an item is
// drawn and how a typed character finds one. MENULIST, a LIST, is the framed
// pop-up that picks a survey season.
//
// The positions are 16-bit unsigned numbers, and every move computes and
// compares them as such: a difference that goes below 0 wraps to a large
// number instead of turning negative, and a sum wraps past 65535.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::common {

class LIST {
public:
    // A window of `rows` rows over no items yet; the descendant fills in its
    // items, then sets NITEMS and NDISP.
    explicit LIST(std::uint16_t rows);
    virtual ~LIST() = default;
    LIST(const LIST&) = default;
    LIST& operator=(const LIST&) = default;

    // Draws the current item (window row Y) highlighted.
    virtual void HILT() = 0;
    // Draws the item of window row Y in normal colours, a row beyond the last
    // item empty.
    virtual void UNHILT() = 0;
    // The item the typed character leads to; 0 for none, which is all a
    // plain LIST knows.
    virtual std::uint16_t BINSEARCH(char CH);

    // Draws every window row in normal colours (no highlight); Y is kept.
    void UPDATE();
    // The window one item further down / up, when there is one.
    void SCROLLUP();
    void SCROLLDOWN();
    // The cursor one item up / down, scrolling at the window's edge; a beep
    // at the list's ends.
    void GOUP();
    void GODOWN();
    // The window a page up / down; the cursor keeps its row.
    void PAGEUP();
    void PAGEDOWN();
    // The cursor to the first / last item.
    void FIRST();
    void LAST();
    // The cursor to the item BINSEARCH finds for CH, scrolling it into the
    // window as the top or bottom row when it lies outside; a beep for none.
    void SEARCHMOVE(char CH);

    std::uint16_t TOPOFFSET = 0;  // window row r shows item TOPOFFSET + r
    std::uint16_t Y = 1;          // the cursor's window row, from 1
    std::uint16_t NDISP = 0;      // window rows in use
    std::uint16_t MAXDISP = 0;    // window rows
    std::uint16_t NITEMS = 0;     // items, numbered from 1
};

inline constexpr std::uint16_t NUMSEASONS = 5;
inline constexpr std::uint16_t LISTWITH = 7;

// The items of MENULIST: item i is the season of value i - 1.
inline constexpr std::array<std::string_view, NUMSEASONS> SEASONLIST = {"Spring", "Summer", "Fall",
                                                                        "Winter", "Holiday"};

class MENULIST : public LIST {
public:
    // NSEASONS items of SEASONLIST, all shown at once, the cursor on
    // CHOICE0; item CHOICE0 is drawn at column X0, row Y0, the items before
    // it above and those after it below.
    MENULIST(std::uint16_t CHOICE0, std::uint16_t X0, std::uint16_t Y0, std::uint16_t NSEASONS);

    // The item of window row Y in the HIGHLIGHT / STATIC colours of the
    // shared state record, blank-filled to ITEMWIDTH.
    void HILT() override;
    void UNHILT() override;
    // The text of the current item.
    virtual std::string GETTHEITEM();

    // Runs the pop-up over the screen and returns the chosen item's number:
    // the current one on Enter, CHOICE on Esc.
    std::uint16_t POPUPMENU();

    std::uint16_t XR = 0;         // column of the item texts
    std::uint16_t YR = 0;         // row of the initially chosen item
    std::uint16_t CHOICE = 0;     // the initially chosen item
    std::uint16_t ITEMWIDTH = 0;  // width of an item's field

private:
    void draw_row(bool highlighted);
};

}  // namespace zarn::common
