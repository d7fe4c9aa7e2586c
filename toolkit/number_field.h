#pragma once
// The number field: a whole number typed into the field reader and held
// within bounds.

#include <cstdint>
#include <string_view>

namespace zarn::toolkit {

// Reads a whole number from `minimum` to `maximum` (the bounds may come in
// either order) as READ_STRING reads a text: at column, row, the prompt, then
// a field `width` characters wide that offers `value` (the first digit typed
// replaces it), framed by `style`. Only digits can be typed, and a minus sign
// where the range holds negative numbers; other characters are refused with
// a beep. When the read ends with a key other than Esc, a text that is no
// number is refused with the message "Invalid number - press ENTER to
// resume", and a number outside the bounds with "Error value must be in the
// range <minimum> to <maximum> - press ENTER to resume"; the message stays,
// in a box beneath the field (or above it at the screen's foot), until Enter
// is pressed, and the field is read again, offering the text as it was
// typed. Esc gives `value` back as it came. R_CHAR holds the key that ended
// the read; the field follows RTTT's other settings.
std::int32_t READ_LONG(int column, int row, int width, std::string_view prompt, int style,
                       std::int32_t value, std::int32_t minimum, std::int32_t maximum);

}  // namespace zarn::toolkit
