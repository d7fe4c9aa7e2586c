#include "toolkit/number_field.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {

namespace {

namespace key = platform::key;

constexpr int message_frame = frame::double_line;
// The box holds the message with a blank column on each side inside its frame.
constexpr int message_padding = 2;
constexpr std::size_t longest_message = bios::screen_columns - 2 * message_padding;
constexpr int message_rows = 3;

enum class Reading { number, not_a_number, beyond_bounds };

struct Parsed {
    Reading reading = Reading::not_a_number;
    std::int64_t value = 0;
};

// An optional minus sign and decimal digits, nothing else. A run of digits too
// long for any bound is a number all the same, beyond every bound.
Parsed parse(std::string_view text) {
    Parsed parsed;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed.value);
    if (stop != end || text.empty()) {
        parsed.reading = Reading::not_a_number;
    } else if (error == std::errc::result_out_of_range) {
        parsed.reading = Reading::beyond_bounds;
    } else {
        parsed.reading = error == std::errc() ? Reading::number : Reading::not_a_number;
    }
    return parsed;
}

// The message box's top row: under the field's last row, or over its first
// when the screen ends too soon.
int message_top(int field_top, int field_bottom) {
    if (field_bottom + message_rows <= bios::screen_rows) return field_bottom + 1;
    return std::max(field_top - message_rows, 1);
}

// Shows `message` centred across the screen until Enter (or the mouse's
// first button) is pressed, then gives the screen beneath back.
void refuse(std::string_view message, int field_top, int field_bottom) {
    const std::string_view shown = message.substr(0, std::min(message.size(), longest_message));
    const int width = static_cast<int>(shown.size()) + 2 * message_padding;
    const int left = std::max(1, (bios::screen_columns - width) / 2 + 1);
    const int top = message_top(field_top, field_bottom);
    BEEP();
    MKWIN(left, top, left + width - 1, top + message_rows - 1, RTTT.BOXFCOL, RTTT.BOXBCOL,
          message_frame);
    WRITEAT(left + message_padding, top + 1, RTTT.BOXFCOL, RTTT.BOXBCOL, shown);
    OFFCURSOR();
    while (true) {
        const int code = GETKEY();
        if (code == key::enter || code == key::mouse_first_button) break;
    }
    RMWIN();
}

}  // namespace

std::int32_t READ_LONG(int column, int row, int width, std::string_view prompt, int style,
                       std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    const std::string allowed_before = RTTT.ALLOWED;
    RTTT.ALLOWED = minimum < 0 ? "0123456789-" : "0123456789";

    // The rows the field takes (three with a frame), held to the screen so
    // that a field placed far off it still gets its message on it.
    const long long last_row = static_cast<long long>(row) + (style > frame::none ? 2 : 0);
    const int field_top = std::clamp(row, 1, bios::screen_rows);
    const int field_bottom =
        static_cast<int>(std::clamp<long long>(last_row, 1, bios::screen_rows));

    std::int32_t result = value;
    std::string text = INT_TO_STR(value);
    while (true) {
        text = READ_STRING(column, row, width, prompt, style, text);
        if (R_CHAR == key::escape) break;
        const Parsed parsed = parse(text);
        if (parsed.reading == Reading::not_a_number) {
            refuse("Invalid number - press ENTER to resume", field_top, field_bottom);
        } else if (parsed.reading == Reading::beyond_bounds || parsed.value < minimum ||
                   parsed.value > maximum) {
            refuse("Error value must be in the range " + INT_TO_STR(minimum) + " to " +
                       INT_TO_STR(maximum) + " - press ENTER to resume",
                   field_top, field_bottom);
        } else {
            result = static_cast<std::int32_t>(parsed.value);
            break;
        }
    }
    RTTT.ALLOWED = allowed_before;
    return result;
}

}  // namespace zarn::toolkit
