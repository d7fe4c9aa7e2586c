// Setup's colour set-up: the user picks the foreground and background of each
// colour role from a palette of 16 by 8 colours. The choice changes ATTRS of
// the shell's record in place, the seven menus' colour slots follow it, and
// "Colors.cfg" is rewritten, so that the shell's next menu shows the new
// colours.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/colour_file.h"
#include "common/globals.h"
#include "common/utils.h"
#include "platform/dos_codes.h"
#include "platform/presenter.h"
#include "platform/runtime_error.h"
#include "setup/operations.h"
#include "setup/setup_entry.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::setup {

namespace {

namespace key = platform::key;
using common::FBATTRREC;
using common::LOGICALATTRS;

// The list's other key that picks, besides Enter and the mouse's first button.
constexpr int pick_key = 14;

constexpr int palette_foregrounds = 16;
constexpr int palette_backgrounds = 8;

constexpr int white = 15;
constexpr int light_grey = 7;
constexpr int black = 0;

struct RoleText {
    std::string_view name;
    std::string_view description;
};

constexpr std::array<RoleText, common::ATTRCOUNT> role_texts = {{
    {"Background", "The background color refers to all empty parts of the screen"},
    {"Normal text", "Normal unhighlighted text will be drawn in this color"},
    {"Highlighting", "This color will be used to emphasize the current selection"},
    {"Status information", "The top bar describing the program, or directory"},
    {"User input", "The program will prompt you for a response in this color"},
    {"Help text", "Help information will be drawn with this color"},
    {"Window frame", "This color is used to frame windows"},
    {"Alert message", "The program will use this color to bring something to your attention"},
    {"Error message", "This is the color that will be used to inform you of a serious error"},
}};

constexpr RoleText unknown_role{"ERROR!", "ERROR!"};

RoleText role_text(LOGICALATTRS role) {
    if (role < common::FIRSTATTR || role > common::LASTATTR) return unknown_role;
    return role_texts[static_cast<std::size_t>(role)];
}

std::string ATTRNAME(LOGICALATTRS role) { return std::string(role_text(role).name); }

std::string ATTRDESCRIPTION(LOGICALATTRS role) { return std::string(role_text(role).description); }

FBATTRREC attr(LOGICALATTRS role) { return common::GLOBALS->ATTR(role); }

void write_in(LOGICALATTRS role, int column, int row, std::string_view text) {
    const FBATTRREC colours = attr(role);
    toolkit::WRITEAT(column, row, colours.FG, colours.BG, text);
}

// The palette cell of a colour pair. "Colors.cfg" may hold any byte, and the
// shell takes its bytes as they are: a role's pair is brought into the
// palette's 16 foregrounds and 8 backgrounds (the background's bright bit
// dropped) before the cursor is placed on it, so that the cursor, and what
// it leaves behind when it moves, always lie within the palette.
FBATTRREC palette_cell(FBATTRREC pair) {
    return {static_cast<std::uint8_t>(pair.FG % palette_foregrounds),
            static_cast<std::uint8_t>(pair.BG % palette_backgrounds)};
}

void DRAWATTRLINE(LOGICALATTRS role, bool highlighted) {
    const int row = 6 + role;
    write_in(highlighted ? common::HIGHLIGHT : common::STATIC, 10, row,
             " " + toolkit::PADLEFT(ATTRNAME(role), 20));
    write_in(role, 31, row, "X");
    write_in(common::HELP, 1, 25, " " + toolkit::PADLEFT(ATTRDESCRIPTION(role), 79));
}

void DRAWATTRLIST() {
    toolkit::BOX(9, 5, 32, 15, white, light_grey, toolkit::frame::single);
    for (int role = common::FIRSTATTR; role <= common::LASTATTR; ++role) {
        DRAWATTRLINE(static_cast<LOGICALATTRS>(role), false);
    }
}

void DRAWPALETTECURSOR(FBATTRREC pair, bool shown) {
    const int left = 42 + 2 * pair.FG;
    const int top = 4 + 2 * pair.BG;
    toolkit::BOX(left, top, left + 2, top + 2, shown ? white : black, black,
                 toolkit::frame::single);
}

void DRAWPALETTE() {
    toolkit::CLEARTEXT(42, 4, 74, 20, black, black);
    for (int background = 0; background < palette_backgrounds; ++background) {
        for (int foreground = 0; foreground < palette_foregrounds; ++foreground) {
            toolkit::WRITEAT(43 + 2 * foreground, 5 + 2 * background, foreground, background, "X");
        }
    }
}

void MOVEPALETTECURSOR(std::uint8_t& foreground, std::uint8_t& background, int key_code) {
    const auto step = [](std::uint8_t value, int by, int count) {
        return static_cast<std::uint8_t>((value + by + count) % count);
    };
    switch (key_code) {
        case key::left:
        case key::mouse_left:
            foreground = step(foreground, -1, palette_foregrounds);
            break;
        case key::right:
        case key::mouse_right:
            foreground = step(foreground, 1, palette_foregrounds);
            break;
        case key::up:
        case key::mouse_up:
            background = step(background, -1, palette_backgrounds);
            break;
        case key::down:
        case key::mouse_down:
            background = step(background, 1, palette_backgrounds);
            break;
        case key::home:
            foreground = 0;
            break;
        case key::end:
            foreground = palette_foregrounds - 1;
            break;
        case key::page_up:
            background = 0;
            break;
        case key::page_down:
            background = palette_backgrounds - 1;
            break;
        default:
            break;
    }
}

void SHOWSAMPLETEXT(LOGICALATTRS role, FBATTRREC pair) {
    toolkit::WRITEAT(6, 22, pair.FG, pair.BG,
                     toolkit::PADCENTER(ATTRNAME(role) + " sample text.", 70));
}

bool picks(int key_code) {
    return key_code == key::enter || key_code == pick_key || key_code == key::mouse_first_button;
}

// Lets the user move the cursor over the palette; Enter (14, the mouse's
// first button) takes the pair under it for the role, Esc keeps the role's
// pair.
void PICKCOLOR(LOGICALATTRS role) {
    FBATTRREC candidate = palette_cell(attr(role));
    DRAWPALETTECURSOR(candidate, true);
    int key_code = 0;
    do {
        key_code = toolkit::GETKEY();
        DRAWPALETTECURSOR(candidate, false);
        MOVEPALETTECURSOR(candidate.FG, candidate.BG, key_code);
        DRAWPALETTECURSOR(candidate, true);
        SHOWSAMPLETEXT(role, candidate);
    } while (!picks(key_code) && key_code != key::escape);
    if (key_code != key::escape) common::GLOBALS->set_ATTR(role, candidate);
    DRAWPALETTECURSOR(candidate, false);
}

void DRAWCOLORSHELP() {
    write_in(
        common::HELP, 1, 1,
        toolkit::PADLEFT("Press Esc to quit, \x05\x06 to highlight choice, ENTER to select", 80));
}

void DRAWCOLORSSCREEN() {
    CLEAR();
    DRAWATTRLIST();
    DRAWPALETTE();
    DRAWCOLORSHELP();
}

LOGICALATTRS previous_role(LOGICALATTRS role) {
    return role == common::FIRSTATTR ? common::LASTATTR : static_cast<LOGICALATTRS>(role - 1);
}

LOGICALATTRS next_role(LOGICALATTRS role) {
    return role == common::LASTATTR ? common::FIRSTATTR : static_cast<LOGICALATTRS>(role + 1);
}

// Picks the role's colour and redraws what shows that role's colours
// besides its own line.
void pick_and_redraw(LOGICALATTRS role) {
    PICKCOLOR(role);
    if (role == common::STATIC) {
        DRAWATTRLIST();
    } else if (role == common::BACKGROUND) {
        DRAWCOLORSSCREEN();
    } else if (role == common::HELP) {
        DRAWCOLORSHELP();
    }
}

// The menu shell's colour slots of each menu, as the shell fills them when
// it builds its menus. Only the five slot bytes are written: the rest of each
// menu record, the shell's hook token among it, stays as the shell left it.
void copy_colours_into_menus() {
    const FBATTRREC highlight = attr(common::HIGHLIGHT);
    const FBATTRREC normal = attr(common::STATIC);
    const std::array<std::uint8_t, 5> slots = {highlight.FG, highlight.BG, normal.FG, normal.BG,
                                               attr(common::FRAME).FG};
    namespace layout = common::globals_layout;
    const auto record = common::GLOBALS->bytes();
    for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
        const std::size_t at = layout::MENUS +
                               static_cast<std::size_t>(menu - 1) * layout::MENU_RECORD_SIZE +
                               layout::MENU_COLORS;
        std::copy(slots.begin(), slots.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// "Colors.cfg" gets the 18 bytes of ATTRS. A file that cannot be made is
// left as it was, without a message: the colours still hold in the shell's
// record for the rest of its run. A write that fails ends the program with
// the run-time error, the old file whole.
void save_colours() {
    const int result = common::write_colour_file(common::GLOBALS->ATTRS());
    if (result >= dos::code::disk_read_error) platform::runtime_error_end(result);
}

}  // namespace

void SETUPCOLORS() {
    if (!common::GLOBALS) return;
    DRAWCOLORSSCREEN();
    LOGICALATTRS role = common::BACKGROUND;
    DRAWATTRLINE(role, true);
    int key_code = 0;
    do {
        key_code = toolkit::GETKEY();
        if (key_code != key::enter && key_code != pick_key) DRAWATTRLINE(role, false);
        switch (key_code) {
            case key::enter:
            case pick_key:
            case key::mouse_first_button:
                pick_and_redraw(role);
                break;
            case key::up:
            case key::mouse_up:
                role = previous_role(role);
                break;
            case key::down:
            case key::mouse_down:
                role = next_role(role);
                break;
            case key::home:
            case key::page_up:
                role = common::FIRSTATTR;
                break;
            case key::end:
            case key::page_down:
                role = common::LASTATTR;
                break;
            default:
                break;
        }
        DRAWATTRLINE(role, true);
        SHOWSAMPLETEXT(role, attr(role));
    } while (key_code != key::escape && key_code != key::mouse_second_button);
    copy_colours_into_menus();
    save_colours();
    CLEAR();
}

}  // namespace zarn::setup
