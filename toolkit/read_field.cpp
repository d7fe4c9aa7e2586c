#include "toolkit/read_field.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/line_editor.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {

ReadSettings RTTT;
int R_CHAR = 0;

namespace {

namespace key = platform::key;

// The toolkit's strings hold at most 255 characters, and so does a field.
constexpr int widest_field = 255;

enum class FieldKind { plain, upper, password };

// start + by, held within the int range, so that a field placed far off the
// screen stays off it instead of overflowing.
int shifted(int start, std::size_t by) {
    const long long sum = static_cast<long long>(start) + static_cast<long long>(by);
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

bool is_end_key(int code) {
    return std::find(RTTT.ENDKEYS.begin(), RTTT.ENDKEYS.end(), code) != RTTT.ENDKEYS.end();
}

// Applies one editing key; keys the field does not know change nothing.
void apply(LineEdit& edit, int code, FieldKind kind) {
    if (is_typed_character(code)) {
        char character = static_cast<char>(code);
        if (kind == FieldKind::upper && character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
        if (!RTTT.ALLOWED.empty() && RTTT.ALLOWED.find(character) == std::string::npos) {
            BEEP();
            return;
        }
        type_character(edit, character);
        return;
    }
    apply_editing_key(edit, code);
}

struct FieldPlace {
    int column = 1;
    int row = 1;
    int width = 0;
};

// The field's cells: the text (each character a '*' for a password), then
// `fill` in the empty positions.
void draw_field(const FieldPlace& place, std::string_view value, FieldKind kind, char fill) {
    std::string shown(static_cast<std::size_t>(place.width), fill);
    const std::size_t length = std::min(value.size(), shown.size());
    for (std::size_t i = 0; i < length; ++i) {
        shown[i] = kind == FieldKind::password ? '*' : value[i];
    }
    WRITEAT(place.column, place.row, RTTT.FCOL, RTTT.BCOL, shown);
}

enum class Ending { accepted, escaped };

// Reads keys until one ends the read, and says how it ended (R_CHAR holds
// the key). Esc ends it exactly when ALLOWESC says so, end key or not. The
// mouse's first button counts as Enter where Enter ends the read, its second
// as Esc where Esc does; keys that are neither end keys nor editing keys
// (other function keys, mouse moves) are ignored without a beep.
Ending edit_until_ended(const FieldPlace& place, LineEdit& edit, FieldKind kind) {
    while (true) {
        draw_field(place, edit.value, kind, RTTT.WHITESPACE);
        const std::size_t cursor = place.width == 0 ? 0 : std::min(edit.position, edit.width - 1);
        GOTOXY(shifted(place.column, cursor), place.row);
        const int code = GETKEY();
        if (code == key::escape) {
            if (!RTTT.ALLOWESC) continue;
            R_CHAR = key::escape;
            return Ending::escaped;
        }
        if (is_end_key(code)) {
            R_CHAR = code;
            return Ending::accepted;
        }
        if (code == key::mouse_first_button && is_end_key(key::enter)) {
            R_CHAR = key::enter;
            return Ending::accepted;
        }
        if (code == key::mouse_second_button && RTTT.ALLOWESC) {
            R_CHAR = key::escape;
            return Ending::escaped;
        }
        apply(edit, code, kind);
    }
}

std::string read_field(int column, int row, int width, std::string_view prompt, int style,
                       std::string_view text, FieldKind kind) {
    const bios::VideoState& video = bios::video();
    const bios::CursorShape shape_before = video.cursor_shape();
    const int column_before = WHEREX();
    const int row_before = WHEREY();

    FieldPlace place;
    place.width = std::clamp(width, 0, widest_field);
    const bool framed = style > frame::none;
    if (framed) {
        const int right =
            shifted(column, prompt.size() + static_cast<std::size_t>(place.width) + 1);
        MKWIN(column, row, right, shifted(row, 2), RTTT.BOXFCOL, RTTT.BOXBCOL, style);
        place.column = shifted(column, 1);
        place.row = shifted(row, 1);
    } else {
        place.column = column;
        place.row = row;
    }
    WRITEAT(place.column, place.row, RTTT.PFCOL, RTTT.PBCOL, prompt);
    place.column = shifted(place.column, prompt.size());

    LineEdit edit;
    edit.width = static_cast<std::size_t>(place.width);
    edit.value = std::string(text.substr(0, std::min(text.size(), edit.width)));
    edit.position = RTTT.BEGCURSOR ? 0 : without_trailing_blanks(edit.value);
    edit.insert = RTTT.INSERT;
    edit.offered = true;

    ONCURSOR();
    const Ending ending = edit_until_ended(place, edit, kind);

    std::string result;
    if (ending == Ending::accepted) {
        result = edit.value.substr(0, without_trailing_blanks(edit.value));
    } else if (kind != FieldKind::password) {
        result = std::string(text);
    }

    if (framed) {
        RMWIN();
    } else {
        draw_field(place, result, kind, ' ');
    }
    bios::video().set_cursor_shape(shape_before);
    GOTOXY(column_before, row_before);
    return result;
}

}  // namespace

std::string READ_STRING(int column, int row, int width, std::string_view prompt, int style,
                        std::string_view text) {
    return read_field(column, row, width, prompt, style, text, FieldKind::plain);
}

std::string READ_STRING_UPPER(int column, int row, int width, std::string_view prompt, int style,
                              std::string_view text) {
    return read_field(column, row, width, prompt, style, text, FieldKind::upper);
}

std::string READ_PASSWORD(int column, int row, int width, std::string_view prompt, int style,
                          std::string_view text) {
    return read_field(column, row, width, prompt, style, text, FieldKind::password);
}

}  // namespace zarn::toolkit
