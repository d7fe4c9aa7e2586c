#include "reports/gfattr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/video.h"

namespace zarn::reports {

namespace {

constexpr int last_row = bios::screen_rows - 1;
constexpr int last_column = bios::screen_columns - 1;
constexpr std::size_t row_bytes = bios::screen_columns * 2;

// The text buffer the BIOS's current mode shows, or none outside the 80 x 25
// text modes. Asked of the mode itself, not of the presenter's screen, which
// would answer the colour buffer in a graphics or a 40-column mode too.
std::span<std::uint8_t> text_buffer() {
    switch (bios::video().mode()) {
        case bios::mode_bw80:
        case bios::mode_co80:
            return bios::video().buffer(bios::colour_segment);
        case bios::mode_mono:
            return bios::video().buffer(bios::monochrome_segment);
        default:
            return {};
    }
}

std::uint8_t low_byte(std::int32_t value) { return static_cast<std::uint8_t>(value); }
std::int8_t signed_low_byte(std::int32_t value) { return static_cast<std::int8_t>(value); }

}  // namespace

void GFATTR(ArgumentSource& arguments) {
    const std::span<std::uint8_t> buffer = text_buffer();
    if (buffer.empty()) return;

    // Each argument is fetched only once the one before has passed its check.
    const std::uint8_t top = low_byte(arguments.integer(1));
    if (top > last_row) return;
    const std::uint8_t left = low_byte(arguments.integer(2));
    if (left > last_column) return;
    const std::int8_t bottom = signed_low_byte(arguments.integer(3));
    if (bottom < static_cast<std::int8_t>(top)) return;
    const std::int8_t right = signed_low_byte(arguments.integer(4));
    if (right < static_cast<std::int8_t>(left)) return;
    const std::uint8_t attribute = low_byte(arguments.integer(5));

    // A bottom row or right column up to 127 passes the checks; the rectangle
    // stops at the screen's edge rather than running into the next row or
    // past the buffer.
    const int last_painted_row = std::min<int>(bottom, last_row);
    const int last_painted_column = std::min<int>(right, last_column);
    for (int row = top; row <= last_painted_row; ++row) {
        for (int column = left; column <= last_painted_column; ++column) {
            buffer[row * row_bytes + column * 2 + 1] = attribute;
        }
    }
    bios::video().touch();
}

}  // namespace zarn::reports
