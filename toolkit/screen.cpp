#include "toolkit/screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/presenter.h"
#include "platform/video.h"

namespace zarn::toolkit {

namespace {

// Coordinates are widened so that a caller's extreme numbers (a column of
// INT_MAX, say) can neither overflow nor make a loop walk far off the screen.
using Coordinate = long long;

constexpr Coordinate last_column = bios::screen_columns;
constexpr Coordinate last_row = bios::screen_rows;

// The toolkit's strings hold at most 255 characters.
constexpr int longest_text = 255;

// The console's current text attribute.
std::uint8_t console_attribute = bios::default_attribute;

struct FrameCharacters {
    std::uint8_t top_left = 0;
    std::uint8_t horizontal = 0;
    std::uint8_t top_right = 0;
    std::uint8_t vertical = 0;
    std::uint8_t bottom_left = 0;
    std::uint8_t bottom_right = 0;
};

// Code page 437 box-drawing bytes. A style the toolkit does not know draws
// single lines, so that a damaged style number still gives a visible frame.
FrameCharacters frame_characters(int style) {
    switch (style) {
        case frame::double_line:
        case frame::menu:
            return {201, 205, 187, 186, 200, 188};
        case frame::double_top:
            return {213, 205, 184, 179, 212, 190};
        case frame::double_side:
            return {214, 196, 183, 186, 211, 189};
        default:
            return {218, 196, 191, 179, 192, 217};
    }
}

// One cell at column, row (from 1); nothing happens off the screen.
void put(Coordinate column, Coordinate row, std::uint8_t character, std::uint8_t attribute) {
    if (column < 1 || column > last_column || row < 1 || row > last_row) return;
    bios::write_cell(static_cast<int>(row - 1), static_cast<int>(column - 1),
                     {character, attribute});
}

// A text along a row from column on; what lies off the screen is dropped,
// never wrapped to the next row.
void put_text(Coordinate column, Coordinate row, std::uint8_t attribute, std::string_view text) {
    for (const char character : text) {
        if (column > last_column) break;
        put(column, row, static_cast<std::uint8_t>(character), attribute);
        ++column;
    }
}

// A run of one character along a row, cut to the screen.
void put_run(Coordinate from, Coordinate to, Coordinate row, std::uint8_t character,
             std::uint8_t attribute) {
    for (Coordinate column = std::max<Coordinate>(from, 1); column <= std::min(to, last_column);
         ++column) {
        put(column, row, character, attribute);
    }
}

// A run of one character down a column, cut to the screen.
void put_column(Coordinate column, Coordinate from, Coordinate to, std::uint8_t character,
                std::uint8_t attribute) {
    for (Coordinate row = std::max<Coordinate>(from, 1); row <= std::min(to, last_row); ++row) {
        put(column, row, character, attribute);
    }
}

void blank_rectangle(Coordinate left, Coordinate top, Coordinate right, Coordinate bottom,
                     std::uint8_t attribute) {
    for (Coordinate row = std::max<Coordinate>(top, 1); row <= std::min(bottom, last_row); ++row) {
        put_run(left, right, row, bios::blank_character, attribute);
    }
}

// The console cursor moves on after a character; at the end of the last row
// it stays on the last cell, since the screen never scrolls.
void advance_console_cursor() {
    bios::VideoState& video = bios::video();
    const int row = video.cursor_row();
    const int column = video.cursor_column();
    if (column + 1 < bios::screen_columns) {
        video.set_cursor_position(row, column + 1);
    } else if (row + 1 < bios::screen_rows) {
        video.set_cursor_position(row + 1, 0);
    }
}

}  // namespace

std::uint8_t attribute_of(int foreground, int background) {
    return static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void WRITEAT(int column, int row, int foreground, int background, std::string_view text) {
    put_text(column, row, attribute_of(foreground, background), text);
}

void WRITECENTER(int row, int foreground, int background, std::string_view text) {
    const Coordinate column = 40 - static_cast<Coordinate>(text.size() / 2);
    put_text(column, row, attribute_of(foreground, background), text);
}

void CLEARTEXT(int left, int top, int right, int bottom, int foreground, int background) {
    blank_rectangle(left, top, right, bottom, attribute_of(foreground, background));
}

void BOX(int left, int top, int right, int bottom, int foreground, int background, int style) {
    if (style == frame::none || right < left || bottom < top) return;
    const FrameCharacters lines = frame_characters(style);
    const std::uint8_t attribute = attribute_of(foreground, background);
    const Coordinate l = left;
    const Coordinate r = right;
    const Coordinate t = top;
    const Coordinate b = bottom;
    put_run(l + 1, r - 1, t, lines.horizontal, attribute);
    put_run(l + 1, r - 1, b, lines.horizontal, attribute);
    put_column(l, t + 1, b - 1, lines.vertical, attribute);
    put_column(r, t + 1, b - 1, lines.vertical, attribute);
    put(l, t, lines.top_left, attribute);
    put(r, t, lines.top_right, attribute);
    put(l, b, lines.bottom_left, attribute);
    put(r, b, lines.bottom_right, attribute);
}

void FBOX(int left, int top, int right, int bottom, int foreground, int background, int style) {
    CLEARTEXT(left, top, right, bottom, foreground, background);
    BOX(left, top, right, bottom, foreground, background, style);
}

void HORIZLINE(int left, int right, int row, int foreground, int background, int style) {
    put_run(left, right, row, frame_characters(style).horizontal,
            attribute_of(foreground, background));
}

std::string REPLICATE(int count, char character) {
    return std::string(static_cast<std::size_t>(std::clamp(count, 0, longest_text)), character);
}

bool COLORSCREEN() {
    return (bios::equipment_word() & bios::equipment_video_bits) != bios::equipment_monochrome;
}

void clear_row(int row, int foreground, int background) {
    CLEARTEXT(1, row, bios::screen_columns, row, foreground, background);
}

void set_text_attribute(int foreground, int background) {
    console_attribute = attribute_of(foreground, background);
}

std::uint8_t text_attribute() { return console_attribute; }

void write_text(std::string_view text) {
    bios::VideoState& video = bios::video();
    for (const char character : text) {
        if (character == '\r') {
            video.set_cursor_position(video.cursor_row(), 0);
        } else if (character == '\n') {
            video.set_cursor_position(video.cursor_row() + 1, 0);
        } else {
            bios::write_cell(video.cursor_row(), video.cursor_column(),
                             {static_cast<std::uint8_t>(character), console_attribute});
            advance_console_cursor();
        }
    }
}

void write_console(std::string_view text) {
    bios::VideoState& video = bios::video();
    for (const char character : text) {
        switch (character) {
            case '\r':
                video.set_cursor_position(video.cursor_row(), 0);
                break;
            case '\n':
                bios::line_feed(console_attribute);
                video.set_cursor_position(video.cursor_row(), 0);
                break;
            case '\a':
                platform::presenter().beep();
                break;
            case '\b':
                if (video.cursor_column() > 0) {
                    video.set_cursor_position(video.cursor_row(), video.cursor_column() - 1);
                }
                break;
            default:
                bios::put_console_character(static_cast<std::uint8_t>(character),
                                            console_attribute);
        }
    }
}

void clear_screen() {
    blank_rectangle(1, 1, last_column, last_row, console_attribute);
    bios::video().set_cursor_position(0, 0);
}

}  // namespace zarn::toolkit
