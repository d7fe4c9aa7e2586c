#pragma once
// The toolkit's menus: a framed list of items with a bar over the one
// highlighted, picked with Enter, a mouse click or the item's digit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zarn::toolkit {

// Called with each key pressed in a menu before the key takes effect: CH is
// the key's code, CHOICE the item highlighted at that moment, ESCAPED 0. The
// hook may change CH (0 swallows the key) and ESCAPED (non-zero leaves the
// menu at once, as Esc does).
using MENU_HOOK = void (*)(int& CH, int CHOICE, int& ESCAPED);

inline constexpr std::size_t menu_topics = 30;       // the most items a menu holds
inline constexpr std::size_t menu_text_length = 40;  // the longest heading or item text

// A menu's description. TOPIC[i - 1] holds the text of item i; texts longer
// than menu_text_length are shown cut to it.
struct MENU_RECORD {
    // The title lines, centred at the top of the box in the frame's colour
    // with a blank row beneath; an empty one takes no row.
    std::string HEADING1;
    std::string HEADING2;
    std::array<std::string, menu_topics> TOPIC{};
    std::int16_t TOTALPICKS = 0;    // the number of items, 0 to menu_topics
    std::uint8_t PICKSPERLINE = 1;  // items side by side on each row
    std::uint8_t ADDPREFIX = 1;     // 1: items numbered, a digit picking its item; else none
    // Column and row of the box's top-left corner; 0 centres the box on the
    // screen along that axis.
    std::array<std::uint8_t, 2> TOPLEFTXY{};
    std::uint8_t BOXTYPE = 5;  // the frame style (screen.h)
    // Highlighted item foreground and background, other items' foreground and
    // background (also the box's inside), and the frame's foreground.
    std::array<std::uint8_t, 5> COLORS{0, 7, 7, 0, 7};
    std::uint8_t MARGINS = 1;  // blank columns on each side of an item, inside the frame
    bool ALLOWESC = true;      // Esc leaves the menu, else it moves the bar to the last item
    MENU_HOOK HOOK = nullptr;  // none when null
};

// Gives every field its default: no headings or items, one item a row,
// numbered items, the menus' frame style, light grey on black with the bar in
// black on light grey, one blank column of margin, Esc allowed, centred, no
// hook.
void MENU_SET(MENU_RECORD& menu);

// Shows the menu and lets the user pick an item. CHOICE enters as the item to
// highlight first (item 1 when it names none) and returns the item picked or
// highlighted when the menu was left; ESCAPED returns 1 when the user left
// with Esc (or the hook asked to leave), else 0. A menu with no items shows
// nothing, reads no key and returns ESCAPED 1 with CHOICE unchanged.
//
// Keys: Enter and the first mouse button pick the highlighted item; with
// numbered items a digit 1 to 9 picks its item at once. Right, Down, Space and
// a mouse move down highlight the next item, Left, Up and a mouse move up the
// one before, both wrapping round at the ends; Home highlights the first, End
// the last. Esc and the second mouse button leave when ALLOWESC is set, and
// otherwise highlight the last item. Every other key is ignored.
//
// With SAVEUNDERNEATH the menu is drawn in a window whose screen is restored
// when the menu ends; otherwise the menu stays on the screen, the bar on the
// item returned.
void DISPLAYMENU(const MENU_RECORD& menu, bool SAVEUNDERNEATH, int& CHOICE, int& ESCAPED);

}  // namespace zarn::toolkit
