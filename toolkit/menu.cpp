/*
 * Runs a boxed menu from drawing to the user's choice. DISPLAYMENU has layout_of work out all
 * positions once, draws the frame and headings, then loops: draw the items, read a key, let the
 * record's hook see it, and turn it into a KeyEffect. The highlighted item number, counted from 1,
 * is the state carried from pass to pass, and it goes back to the caller through CHOICE.
 */
#include "toolkit/menu.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {

namespace {

namespace key = platform::key;

constexpr int numbered_items = 1;  // the ADDPREFIX style that numbers the items

// The colour slots of MENU_RECORD::COLORS.
struct MenuColours {
    int bar_foreground = 0;
    int bar_background = 0;
    int foreground = 0;
    int background = 0;
    int frame_foreground = 0;
};

// The braces fill MenuColours in declaration order, so its members must stay in the order of the
// COLORS slots.
MenuColours colours_of(const MENU_RECORD& menu) {
    return {menu.COLORS[0], menu.COLORS[1], menu.COLORS[2], menu.COLORS[3], menu.COLORS[4]};
}

// The result is a view into the caller's string and lasts only as long as that string.
std::string_view cut(std::string_view text) {
    return text.substr(0, std::min(text.size(), menu_text_length));
}

// Where everything of a menu goes on the screen. Each item has a slot of
// `slot_width` columns on its row, the margins included; with one item a row
// the slot spans the box's whole inside, so the bar does too.
struct MenuLayout {
    int items = 0;
    int per_line = 1;
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;
    int inside_width = 0;
    int slot_width = 0;
    int first_item_row = 1;
    std::vector<std::string> headings;  // the non-empty ones, centred in the inside
    std::vector<std::string> texts;     // item i at i - 1, its number in front
};

// A box of `size` cells at `fixed`, or centred on a screen of `screen` cells
// when `fixed` is 0.
int placed(int fixed, int size, int screen) {
    // A width of 20 on 80 columns gives (80 - 20) / 2 + 1 = 31, so the box covers 31 to 50. A box
    // larger than the screen starts at 1.
    if (fixed != 0) return fixed;
    return std::max(1, (screen - size) / 2 + 1);
}

MenuLayout layout_of(const MENU_RECORD& menu) {
    MenuLayout layout;
    layout.items = std::clamp<int>(menu.TOTALPICKS, 0, static_cast<int>(menu_topics));
    // The upper bound is at least 1 even for an empty menu, since clamp needs ordered bounds and
    // the divisions below need a nonzero per_line.
    layout.per_line = std::clamp<int>(menu.PICKSPERLINE, 1, std::max(layout.items, 1));

    // Numbers are right-aligned in the width of the largest, then a blank.
    const int number_width = static_cast<int>(INT_TO_STR(layout.items).size());
    std::size_t longest_item = 0;
    for (int item = 1; item <= layout.items; ++item) {
        std::string text;
        // With 12 items the number width is 2, so item 3 starts with " 3 " and its text lines up
        // with that of item 12.
        if (menu.ADDPREFIX == numbered_items) text = PADRIGHT(INT_TO_STR(item), number_width) + " ";
        text += cut(menu.TOPIC[static_cast<std::size_t>(item - 1)]);
        longest_item = std::max(longest_item, text.size());
        layout.texts.push_back(std::move(text));
    }
    std::size_t longest_heading = 0;
    for (const std::string* heading : {&menu.HEADING1, &menu.HEADING2}) {
        if (heading->empty()) continue;
        longest_heading = std::max(longest_heading, cut(*heading).size());
    }

    const int margins = menu.MARGINS;
    const int item_slot = static_cast<int>(longest_item) + 2 * margins;
    // The wider of the headings and a full row of items decides, so a slot is never narrower than
    // the longest item with its margins. With 3 items a row, slots of 10 and a heading needing 32,
    // the inside is 32, each slot is 32 / 3 = 10, and two columns stay free at the right.
    layout.inside_width =
        std::max(static_cast<int>(longest_heading) + 2 * margins, layout.per_line * item_slot);
    layout.slot_width = layout.inside_width / layout.per_line;
    for (const std::string* heading : {&menu.HEADING1, &menu.HEADING2}) {
        if (!heading->empty()) {
            layout.headings.push_back(PADCENTER(cut(*heading), layout.inside_width));
        }
    }

    // The frame, the headings and a blank row under them, the item rows.
    const int item_rows = (layout.items + layout.per_line - 1) / layout.per_line;
    const int heading_rows =
        layout.headings.empty() ? 0 : static_cast<int>(layout.headings.size()) + 1;
    const int width = layout.inside_width + 2;
    const int height = item_rows + heading_rows + 2;
    layout.left = placed(menu.TOPLEFTXY[0], width, bios::screen_columns);
    layout.top = placed(menu.TOPLEFTXY[1], height, bios::screen_rows);
    layout.right = layout.left + width - 1;
    layout.bottom = layout.top + height - 1;
    layout.first_item_row = layout.top + 1 + heading_rows;
    return layout;
}

void draw_headings(const MenuLayout& layout, const MenuColours& colours) {
    int row = layout.top + 1;
    for (const std::string& heading : layout.headings) {
        WRITEAT(layout.left + 1, row++, colours.frame_foreground, colours.background, heading);
    }
}

void draw_item(const MenuLayout& layout, const MenuColours& colours, const MENU_RECORD& menu,
               int item, bool highlighted) {
    // Items run across, then down: at 3 a row, item 5 has index 4 and lands in the second slot of
    // the second row.
    const int index = item - 1;
    const int column = layout.left + 1 + (index % layout.per_line) * layout.slot_width;
    const int row = layout.first_item_row + index / layout.per_line;
    // Padded to the full slot, so redrawing an item in the other colours covers the whole bar.
    const std::string shown =
        std::string(static_cast<std::size_t>(menu.MARGINS), ' ') +
        PADLEFT(layout.texts[static_cast<std::size_t>(index)], layout.slot_width - menu.MARGINS);
    if (highlighted) {
        WRITEAT(column, row, colours.bar_foreground, colours.bar_background, shown);
    } else {
        WRITEAT(column, row, colours.foreground, colours.background, shown);
    }
}

// What a key does to the menu once the hook has seen it.
struct KeyEffect {
    int highlighted = 1;
    bool picked = false;
    bool escaped = false;
};

// Works out the next state without drawing or changing the menu. Arrows step by item number, not
// by row, even with several items a row, and wrap at both ends.
KeyEffect effect_of(int code, int highlighted, const MENU_RECORD& menu, int items) {
    KeyEffect effect;
    effect.highlighted = highlighted;
    switch (code) {
        case key::enter:
        case key::mouse_first_button:
            effect.picked = true;
            break;
        case key::right:
        case key::down:
        case ' ':
        case key::mouse_down:
            effect.highlighted = highlighted == items ? 1 : highlighted + 1;
            break;
        case key::left:
        case key::up:
        case key::mouse_up:
            effect.highlighted = highlighted == 1 ? items : highlighted - 1;
            break;
        case key::home:
            effect.highlighted = 1;
            break;
        case key::end:
            effect.highlighted = items;
            break;
        case key::escape:
        case key::mouse_second_button:
            if (menu.ALLOWESC) {
                effect.escaped = true;
            } else {
                // When escaping is not allowed, the key only moves the bar to the last item and
                // the menu goes on.
                effect.highlighted = items;
            }
            break;
        default:
            // A digit picks at once, without Enter, so only items 1 to 9 can be reached this way.
            // With 4 items, '5' does nothing.
            if (menu.ADDPREFIX == numbered_items && code >= '1' && code <= '9' &&
                code - '0' <= items) {
                effect.highlighted = code - '0';
                effect.picked = true;
            }
            break;
    }
    return effect;
}

}  // namespace

// Replaces the whole record, so it has to come before the caller's own settings.
void MENU_SET(MENU_RECORD& menu) { menu = MENU_RECORD{}; }

void DISPLAYMENU(const MENU_RECORD& menu, bool SAVEUNDERNEATH, int& CHOICE, int& ESCAPED) {
    const MenuLayout layout = layout_of(menu);
    // An empty menu returns as escaped, with CHOICE untouched and nothing drawn.
    ESCAPED = 1;
    if (layout.items == 0) return;

    const bios::VideoState& video = bios::video();
    const bios::CursorShape shape_before = video.cursor_shape();
    const int column_before = WHEREX();
    const int row_before = WHEREY();

    const MenuColours colours = colours_of(menu);
    if (SAVEUNDERNEATH) {
        MKWIN(layout.left, layout.top, layout.right, layout.bottom, colours.frame_foreground,
              colours.background, menu.BOXTYPE);
    } else {
        FBOX(layout.left, layout.top, layout.right, layout.bottom, colours.frame_foreground,
             colours.background, menu.BOXTYPE);
    }
    draw_headings(layout, colours);
    OFFCURSOR();

    // A CHOICE outside the items starts the bar on the first one.
    int highlighted = CHOICE >= 1 && CHOICE <= layout.items ? CHOICE : 1;
    KeyEffect effect;
    while (true) {
        for (int item = 1; item <= layout.items; ++item) {
            draw_item(layout, colours, menu, item, item == highlighted);
        }
        // Tested after the drawing, so the bar is seen on the final item even when a digit moved
        // it there and picked it in one step.
        if (effect.picked || effect.escaped) break;
        int code = GETKEY();
        int hook_escaped = 0;
        if (menu.HOOK != nullptr) menu.HOOK(code, highlighted, hook_escaped);
        // An escape asked for by the hook ends the menu whatever the key was, and without regard
        // to ALLOWESC.
        if (hook_escaped != 0) {
            effect = KeyEffect{highlighted, false, true};
        } else {
            effect = effect_of(code, highlighted, menu, layout.items);
        }
        highlighted = effect.highlighted;
    }

    // Only MKWIN has a window to remove; a box drawn by FBOX stays on the screen. The cursor goes
    // back afterwards because its place was read before the window opened.
    if (SAVEUNDERNEATH) RMWIN();
    bios::video().set_cursor_shape(shape_before);
    GOTOXY(column_before, row_before);
    // Set on escape too, to the item the bar was on, so callers must look at ESCAPED first.
    CHOICE = highlighted;
    ESCAPED = effect.escaped ? 1 : 0;
}

}  // namespace zarn::toolkit
