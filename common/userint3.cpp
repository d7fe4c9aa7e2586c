#include "common/userint3.h"

#include <algorithm>
#include <cstddef>

#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::common {

namespace {

namespace key = platform::key;

// The cursor's start and end scan lines as the start-up found them.
struct FoundCursor {
    std::uint8_t TOP = 0;
    std::uint8_t BOT = 0;
};

FoundCursor& found_cursor() {
    static FoundCursor cursor;
    return cursor;
}

constexpr int beep_pause_ms = 30;
constexpr int scroll_step_ms = 120;

// Scan lines below every character cell: the cursor disappears.
constexpr std::int16_t hidden_line = 19;

// A message's box: its frame and one blank column on each side of the
// field, three rows high.
constexpr int message_frame_columns = 4;
constexpr int message_rows = 3;
constexpr std::uint16_t widest_message_field = bios::screen_columns - message_frame_columns;

// The fixed colours of the question and the field editors.
constexpr int grey = 7;
constexpr int black = 0;

constexpr std::string_view no_answer = "Y/N";
constexpr std::string_view yes_answer = "Yes";
constexpr std::string_view no_answer_given = "No ";

// Mode 2 (black and white) on a monochrome adapter, mode 3 (colour) on any
// other; the mode change clears the screen.
void SET_SCREEN() {
    const bool monochrome =
        (bios::equipment_word() & bios::equipment_video_bits) == bios::equipment_monochrome;
    bios::video().set_mode(monochrome ? bios::mode_bw80 : bios::mode_co80);
}

void GETCURSORSIZE(std::uint8_t& TOP, std::uint8_t& BOTTOM) {
    // One display page only, so the active page's shape is the adapter's.
    const bios::CursorShape shape = bios::video().cursor_shape();
    TOP = shape.start_line & 0x0F;
    BOTTOM = shape.end_line & 0x0F;
}

void SETCURSORSIZE(std::int16_t TOP, std::int16_t BOTTOM) {
    // The BIOS takes each line as a byte.
    bios::video().set_cursor_shape(
        {static_cast<std::uint8_t>(TOP), static_cast<std::uint8_t>(BOTTOM)});
}

// What step `step` (1 to the text's length) of the scrolling field writes:
// the text from position `step` to its end, at most `width` characters, then
// the first max(0, width - length + step - 1) characters, at most the whole
// text. From a text of at least width - 1 characters that is exactly `width`
// characters read cyclically from position `step`; a shorter text gives
// fewer, and the field keeps what earlier steps left beyond them.
std::string scroll_step(std::string_view text, std::size_t width, std::size_t step) {
    const std::size_t length = text.size();
    std::string shown(text.substr(std::min(step - 1, length), width));
    const long long continued = static_cast<long long>(width) - static_cast<long long>(length) +
                                static_cast<long long>(step) - 1;
    if (continued > 0) {
        shown.append(text.substr(0, std::min(static_cast<std::size_t>(continued), length)));
    }
    return shown;
}

}  // namespace

// The steps run 1 to the text's length and start again at 1, so no step
// divides by the length: an empty text leaves the field as it was.
void MESSBOARD(std::uint16_t X, std::uint16_t Y, std::uint16_t FC, std::uint16_t BC,
               std::string_view MESS, std::uint16_t LM) {
    toolkit::WRITEAT(X, Y, FC, BC, MESS.substr(0, LM));
    std::size_t step = 1;
    while (true) {
        toolkit::WRITEAT(X, Y, FC, BC, scroll_step(MESS, LM, step));
        toolkit::delay_ms(scroll_step_ms);
        if (toolkit::key_waiting()) break;
        step = step >= MESS.size() ? 1 : step + 1;
    }
    toolkit::GETKEY();
    SETCURSORSIZE(hidden_line, hidden_line);
    // The whole field, however wide: SPACE gives at most 76 blanks. No more
    // than a row's worth is needed, since writes are clipped to the screen.
    const std::size_t blanks = std::min<std::size_t>(LM, bios::screen_columns);
    toolkit::WRITEAT(X, Y, FC, BC, std::string(blanks, ' '));
}

void INITUSERINT3() {
    SET_SCREEN();
    FoundCursor& cursor = found_cursor();
    GETCURSORSIZE(cursor.TOP, cursor.BOT);
    toolkit::ASSIGN_IDLE_HOOK(toolkit::CLOCK);
    toolkit::RTTT.WHITESPACE = ' ';
    toolkit::RTTT.BEGCURSOR = true;
}

void SBEEP() {
    toolkit::BEEP();
    toolkit::delay_ms(beep_pause_ms);
}

std::string SPACE(std::int16_t N) {
    if (N <= 0) return {};
    return std::string(static_cast<std::size_t>(std::min<int>(N, MAXSPACES)), ' ');
}

bool YES(std::uint16_t X, std::uint16_t Y, std::string_view MESS) {
    std::string question(MESS);
    question += "? ";
    toolkit::WRITEAT(X, Y, grey, black, question);
    const int field = X + static_cast<int>(MESS.size()) + 2;
    toolkit::WRITEAT(field, Y, black, grey, no_answer);

    enum class Answer { none, yes, no };
    Answer answer = Answer::none;
    int code = 0;
    do {
        code = toolkit::upper_key(toolkit::GETKEY());
        if (code == 'Y' || code == key::mouse_first_button) {
            answer = Answer::yes;
            toolkit::WRITEAT(field, Y, black, grey, yes_answer);
        } else if (code == 'N' || code == key::mouse_second_button) {
            answer = Answer::no;
            toolkit::WRITEAT(field, Y, black, grey, no_answer_given);
        } else if (code == key::backspace || code == key::mouse_left) {
            answer = Answer::none;
            toolkit::WRITEAT(field, Y, black, grey, no_answer);
        } else if (code != key::enter) {
            SBEEP();
        }
    } while (code != key::enter || answer == Answer::none);

    const bool yes = answer == Answer::yes;
    toolkit::WRITEAT(field, Y, grey, black, yes ? yes_answer : no_answer_given);
    return yes;
}

// The box always lies whole on the screen: a field wider than the inside of
// a box of the screen's width is narrowed to it, and a box that would reach
// past the right edge (or the last row) stands further left (or up).
void POPMESS(std::uint16_t X, std::uint16_t Y, std::uint16_t FC, std::uint16_t BC,
             std::string_view MESS, std::uint16_t LM) {
    SBEEP();
    const std::uint16_t field = std::min<std::uint16_t>(LM, widest_message_field);
    const int width = field + message_frame_columns;
    const toolkit::BoxCorner corner = toolkit::fitting_corner(X, Y, width, message_rows);
    toolkit::MKWIN(corner.column, corner.row, corner.column + width - 1,
                   corner.row + message_rows - 1, FC, BC, toolkit::frame::double_line);
    MESSBOARD(static_cast<std::uint16_t>(corner.column + 2),
              static_cast<std::uint16_t>(corner.row + 1), FC, BC, MESS, field);
    toolkit::RMWIN();
    // The window gives back the cursor it found; the message leaves it hidden.
    SETCURSORSIZE(hidden_line, hidden_line);
}

void RESTORECURSOR() {
    const FoundCursor& cursor = found_cursor();
    SETCURSORSIZE(cursor.TOP, cursor.BOT);
}

std::string INPUTSTR(std::string_view ED, int& KEY) {
    const int column = toolkit::WHEREX();
    const int row = toolkit::WHEREY();
    const int width = static_cast<int>(ED.size());
    const std::string edited = toolkit::STRIP(
        'R', ' ', toolkit::READ_STRING(column, row, width, "", toolkit::frame::none, ED));
    KEY = toolkit::R_CHAR;
    toolkit::WRITEAT(column, row, grey, black, toolkit::PADLEFT(edited, width));
    return edited;
}

std::string EDIT(std::uint16_t X, std::uint16_t Y, std::string_view ED) {
    std::string text(ED);
    int ending = 0;
    do {
        toolkit::GOTOXY(X, Y);
        text = INPUTSTR(text, ending);
    } while (ending != key::enter);
    return text;
}

}  // namespace zarn::common
