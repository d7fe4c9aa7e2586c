/*
 * Keeps the emulated text screen as bytes in one process-wide state and draws console output into
 * it. Cell writes and scrolls reach the buffer the current mode selects through video(), then call
 * touch() so that generation() shows the change. Console characters pass through write_cell and
 * then move the cursor, by way of line_feed at the end of a row. Code that writes through the
 * spans directly has to call touch() itself.
 */
#include "platform/video.h"

#include <algorithm>

#include "platform/presenter.h"
#include "platform/settings.h"

namespace zarn::bios {

namespace {

void clear(std::span<std::uint8_t> buffer) {
    for (std::size_t i = 0; i < buffer.size(); i += 2) {
        buffer[i] = blank_character;
        buffer[i + 1] = default_attribute;
    }
}

}  // namespace

VideoState::VideoState() {
    clear(colour_);
    clear(monochrome_);
}

std::span<std::uint8_t> VideoState::buffer(std::uint16_t segment) {
    if (segment == colour_segment) return colour_;
    if (segment == monochrome_segment) return monochrome_;
    return {};
}

std::span<const std::uint8_t> VideoState::buffer(std::uint16_t segment) const {
    if (segment == colour_segment) return colour_;
    if (segment == monochrome_segment) return monochrome_;
    return {};
}

std::span<std::uint8_t> VideoState::screen() {
    return buffer(mode_ == mode_mono ? monochrome_segment : colour_segment);
}

std::span<const std::uint8_t> VideoState::screen() const {
    return buffer(mode_ == mode_mono ? monochrome_segment : colour_segment);
}

void VideoState::set_mode(int mode) {
    mode_ = mode;
    // The mode must already be stored, since screen() picks the buffer by it. The other buffer and
    // the cursor shape stay as they were.
    clear(screen());
    cursor_row_ = 0;
    cursor_column_ = 0;
    touch();
}

void VideoState::set_cursor_position(int row, int column) {
    // Out-of-range positions go to the nearest edge: row 30 becomes 24, column -1 becomes 0. A
    // move leaves generation() unchanged.
    cursor_row_ = std::clamp(row, 0, screen_rows - 1);
    cursor_column_ = std::clamp(column, 0, screen_columns - 1);
}

bool VideoState::cursor_visible() const {
    return cursor_shape_.start_line < hidden_cursor_line && (cursor_shape_.start_line & 0x20) == 0;
}

VideoState& video() {
    static VideoState state;
    return state;
}

std::uint16_t equipment_word() {
    const auto setting = platform::settings().find("MONOCHROME");
    // A setting with any value but 1 means colour, without asking the presenter.
    const bool monochrome = setting ? *setting == "1" : !platform::presenter().has_colours();
    return monochrome ? equipment_monochrome : equipment_colour_80;
}

Cell read_cell(int row, int column) {
    if (row < 0 || row >= screen_rows || column < 0 || column >= screen_columns) return {};
    const auto screen = video().screen();
    // Row 1, column 2 gives (80 + 2) x 2 = 164, with the attribute at 165.
    const std::size_t offset = static_cast<std::size_t>(row * screen_columns + column) * 2;
    return {screen[offset], screen[offset + 1]};
}

void write_cell(int row, int column, Cell cell) {
    if (row < 0 || row >= screen_rows || column < 0 || column >= screen_columns) return;
    const auto screen = video().screen();
    const std::size_t offset = static_cast<std::size_t>(row * screen_columns + column) * 2;
    screen[offset] = cell.character;
    screen[offset + 1] = cell.attribute;
    video().touch();
}

void line_feed(std::uint8_t attribute) {
    VideoState& state = video();
    if (state.cursor_row() + 1 < screen_rows) {
        state.set_cursor_position(state.cursor_row() + 1, state.cursor_column());
        return;
    }
    const auto screen = state.screen();
    constexpr std::size_t row_bytes = screen_columns * 2;
    // The ranges overlap, but the copy runs forwards to a lower address, so each byte is read
    // before it is overwritten. Bytes 160 to 3999 move to 0, leaving 3840 onwards to be blanked.
    std::copy(screen.begin() + row_bytes, screen.end(), screen.begin());
    for (std::size_t offset = screen.size() - row_bytes; offset < screen.size(); offset += 2) {
        screen[offset] = blank_character;
        screen[offset + 1] = attribute;
    }
    state.touch();
}

void put_console_character(std::uint8_t character, std::uint8_t attribute) {
    VideoState& state = video();
    write_cell(state.cursor_row(), state.cursor_column(), {character, attribute});
    if (state.cursor_column() + 1 < screen_columns) {
        state.set_cursor_position(state.cursor_row(), state.cursor_column() + 1);
        return;
    }
    // line_feed keeps the column, here 79, so the return to column 0 is a separate step.
    line_feed(attribute);
    state.set_cursor_position(state.cursor_row(), 0);
}

}  // namespace zarn::bios
