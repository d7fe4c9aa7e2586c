#pragma once
// The emulated text-mode adapter and the BIOS video services over it.
//
// Video memory is kept as DOS programs saw it: 80 x 25 cells of a code page
// 437 character byte and an attribute byte (foreground in the low four bits,
// background and blink in the high four), the cell of row r, column c (from
// 0) at byte (r x 80 + c) x 2, its attribute at the byte after. There is one
// buffer for the colour segment B800h and one for the monochrome segment
// B000h; the video mode chooses which one the screen shows. All drawing
// writes these bytes; a presenter (presenter.h) shows them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zarn::bios {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;
inline constexpr std::size_t video_buffer_bytes = screen_columns * screen_rows * 2;

inline constexpr std::uint16_t colour_segment = 0xB800;
inline constexpr std::uint16_t monochrome_segment = 0xB000;

// Video modes: 80 x 25 text in black and white (2) and in colour (3), and the
// monochrome adapter's text mode (7).
inline constexpr int mode_bw80 = 2;
inline constexpr int mode_co80 = 3;
inline constexpr int mode_mono = 7;

// The blank cell a mode change or a clear leaves: a blank, light grey on black.
inline constexpr std::uint8_t blank_character = 0x20;
inline constexpr std::uint8_t default_attribute = 0x07;

// A cursor start line at or below this lies beneath every character cell and
// so hides the cursor (as does bit 5 of the start line).
inline constexpr std::uint8_t hidden_cursor_line = 16;

struct CursorShape {
    std::uint8_t start_line = 6;
    std::uint8_t end_line = 7;
};

// The adapter's state. One per process (see video()).
class VideoState {
public:
    VideoState();

    // The buffer of a segment (B800h or B000h); empty for any other.
    std::span<std::uint8_t> buffer(std::uint16_t segment);
    std::span<const std::uint8_t> buffer(std::uint16_t segment) const;
    // The buffer the current mode shows: B000h in mode 7, B800h otherwise.
    std::span<std::uint8_t> screen();
    std::span<const std::uint8_t> screen() const;

    int mode() const { return mode_; }
    // Selects a mode and clears the buffer it shows (BIOS service 00h).
    void set_mode(int mode);

    // Cursor position, rows and columns from 0 (services 02h and 03h).
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    void set_cursor_position(int row, int column);
    // Cursor shape (services 01h and 03h).
    CursorShape cursor_shape() const { return cursor_shape_; }
    void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }
    bool cursor_visible() const;

    // Counts every change of the buffers, so a presenter can tell whether
    // anything needs showing.
    std::uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

private:
    std::array<std::uint8_t, video_buffer_bytes> colour_{};
    std::array<std::uint8_t, video_buffer_bytes> monochrome_{};
    int mode_ = mode_co80;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    CursorShape cursor_shape_;
    std::uint64_t generation_ = 0;
};

// The adapter of this process.
VideoState& video();

// The BIOS equipment word (0040:0010): bits 4 and 5 both set mean a
// monochrome adapter, bit 5 alone an 80-column colour one. Monochrome when
// the setting MONOCHROME is 1, or, without the setting, when the presenter
// shows no colours.
std::uint16_t equipment_word();
inline constexpr std::uint16_t equipment_video_bits = 0x30;
inline constexpr std::uint16_t equipment_monochrome = 0x30;
inline constexpr std::uint16_t equipment_colour_80 = 0x20;

// One cell of the screen the current mode shows, rows and columns from 0.
struct Cell {
    std::uint8_t character = blank_character;
    std::uint8_t attribute = default_attribute;
};
Cell read_cell(int row, int column);
// Writes a cell; nothing happens outside the screen.
void write_cell(int row, int column, Cell cell);
// The line feed of console output: the cursor one row down, in the same
// column; on the last row the screen scrolls up one row instead, the new
// last row blank in `attribute`.
void line_feed(std::uint8_t attribute);
// A character of console output written at the cursor in `attribute`, the
// cursor moving on: to the start of the next row at the end of one (by
// line_feed, so the last row scrolls).
void put_console_character(std::uint8_t character, std::uint8_t attribute);

}  // namespace zarn::bios
