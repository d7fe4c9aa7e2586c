#include "toolkit/windows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::toolkit {

namespace {

// The video mode and cursor shape the program had when it first used the
// windows, the cursor or the mode: noted before the toolkit changes either,
// so that the cursor can be shown as the user had it and the mode given
// back at the end.
struct StartupState {
    int mode = bios::mode_co80;
    bios::CursorShape cursor;
};

const StartupState& startup_state() {
    static const StartupState state{bios::video().mode(), bios::video().cursor_shape()};
    return state;
}

// What a window covers: the part of its rectangle on the screen (columns and
// rows from 0, bounds included; empty when nothing of it is on the screen),
// the cells there row by row, and the cursor as it was.
struct SavedArea {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    std::vector<bios::Cell> cells;
    int cursor_row = 0;
    int cursor_column = 0;
    bios::CursorShape cursor_shape;
};

std::vector<SavedArea>& open_windows() {
    static std::vector<SavedArea> windows;
    return windows;
}

constexpr int screen_pages = 4;
using ScreenPage = std::array<std::uint8_t, bios::video_buffer_bytes>;

std::array<ScreenPage, screen_pages>& saved_pages() {
    static std::array<ScreenPage, screen_pages> pages{};
    return pages;
}

SavedArea save_area(int left, int top, int right, int bottom) {
    const bios::VideoState& video = bios::video();
    SavedArea area;
    area.cursor_row = video.cursor_row();
    area.cursor_column = video.cursor_column();
    area.cursor_shape = video.cursor_shape();
    if (right < left || bottom < top) return area;
    area.left = std::clamp(left, 1, bios::screen_columns + 1) - 1;
    area.right = std::clamp(right, 0, bios::screen_columns) - 1;
    area.top = std::clamp(top, 1, bios::screen_rows + 1) - 1;
    area.bottom = std::clamp(bottom, 0, bios::screen_rows) - 1;
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right; ++column) {
            area.cells.push_back(bios::read_cell(row, column));
        }
    }
    return area;
}

void restore_area(const SavedArea& area) {
    std::size_t next = 0;
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right; ++column) {
            bios::write_cell(row, column, area.cells[next++]);
        }
    }
    bios::VideoState& video = bios::video();
    video.set_cursor_position(area.cursor_row, area.cursor_column);
    video.set_cursor_shape(area.cursor_shape);
}

// The longest text a message box holds: the inside of a box as wide as the
// screen.
constexpr std::size_t longest_message = bios::screen_columns - 2;
constexpr int message_box_rows = 3;

}  // namespace

void MKWIN(int left, int top, int right, int bottom, int foreground, int background, int style) {
    startup_state();
    open_windows().push_back(save_area(left, top, right, bottom));
    FBOX(left, top, right, bottom, foreground, background, style);
}

void RMWIN() {
    std::vector<SavedArea>& windows = open_windows();
    if (windows.empty()) return;
    restore_area(windows.back());
    windows.pop_back();
}

BoxCorner fitting_corner(int column, int row, int width, int height) {
    const int last_column = std::max(1, bios::screen_columns - width + 1);
    const int last_row = std::max(1, bios::screen_rows - height + 1);
    return {std::clamp(column, 1, last_column), std::clamp(row, 1, last_row)};
}

int TEMPMESSAGEBOXCH(int column, int row, int foreground, int background, int style,
                     std::string_view text) {
    const std::string_view message = text.substr(0, std::min(text.size(), longest_message));
    const int width = static_cast<int>(message.size()) + 2;
    const BoxCorner corner = fitting_corner(column, row, width, message_box_rows);
    MKWIN(corner.column, corner.row, corner.column + width - 1, corner.row + message_box_rows - 1,
          foreground, background, style);
    WRITEAT(corner.column + 1, corner.row + 1, foreground, background, message);
    const int key = GETKEY();
    RMWIN();
    return key;
}

void TEMPMESSAGEBOX(int column, int row, int foreground, int background, int style,
                    std::string_view text) {
    TEMPMESSAGEBOXCH(column, row, foreground, background, style, text);
}

void SAVESCREEN(int page) {
    if (page < 1 || page > screen_pages) return;
    const auto screen = bios::video().screen();
    ScreenPage& copy = saved_pages()[static_cast<std::size_t>(page - 1)];
    std::copy(screen.begin(), screen.end(), copy.begin());
}

void GOTOXY(int column, int row) {
    startup_state();
    const int clamped_column = std::clamp(column, 1, bios::screen_columns);
    const int clamped_row = std::clamp(row, 1, bios::screen_rows);
    bios::video().set_cursor_position(clamped_row - 1, clamped_column - 1);
}

int WHEREX() { return bios::video().cursor_column() + 1; }

int WHEREY() { return bios::video().cursor_row() + 1; }

void ONCURSOR() {
    const bios::CursorShape found = startup_state().cursor;
    bios::VideoState& video = bios::video();
    video.set_cursor_shape(found);
    // A program started with its cursor hidden still gets a visible one.
    if (!video.cursor_visible()) video.set_cursor_shape(bios::CursorShape{});
}

void OFFCURSOR() {
    startup_state();
    bios::video().set_cursor_shape({0x20, 0});
}

void SET25LINES() {
    startup_state();
    bios::VideoState& video = bios::video();
    const int mode = video.mode();
    // Already 80 x 25 text: setting the mode again would only clear the screen.
    if (mode == bios::mode_bw80 || mode == bios::mode_co80 || mode == bios::mode_mono) return;
    video.set_mode(bios::mode_co80);
}

void RESET_STARTUP_MODE() {
    const StartupState& found = startup_state();
    bios::VideoState& video = bios::video();
    // As the BIOS does on a mode change, the cursor gets its shape back too.
    video.set_mode(found.mode);
    video.set_cursor_shape(found.cursor);
}

}  // namespace zarn::toolkit
