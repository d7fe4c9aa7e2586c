/*
 * Keeps the edits of one text field inside a LineEdit and draws nothing. A caller sorts each key
 * with is_typed_character: typed characters go to type_character, after a check at typing_position
 * where the field restricts them, and other keys to apply_editing_key. Both keep position between
 * 0 and the length of value, which the next insert or erase relies on.
 */
#include "toolkit/line_editor.h"

#include "platform/presenter.h"
#include "toolkit/keyboard.h"

namespace zarn::toolkit {

namespace {

namespace key = platform::key;

constexpr int ctrl_y = key::ctrl_letter('Y');

}  // namespace

bool is_typed_character(int code) { return code >= ' ' && code <= '~'; }

std::size_t typing_position(const LineEdit& edit) { return edit.offered ? 0 : edit.position; }

void type_character(LineEdit& edit, char character) {
    if (edit.offered) {
        edit.value.clear();
        edit.position = 0;
        edit.offered = false;
    }
    // Tested after an offered text is cleared, so typing over a full offered text is not refused
    // here.
    if (edit.position >= edit.width) {
        BEEP();
        return;
    }
    if (!edit.insert && edit.position < edit.value.size()) {
        edit.value[edit.position] = character;
    } else if (edit.value.size() < edit.width) {
        // Overwriting at the end of the text lands here too, and appends.
        edit.value.insert(edit.position, 1, character);
    } else if (edit.insert && edit.value.back() == ' ') {
        // With width 3, X typed at position 1 of "AB " gives "AXB ", then "AXB".
        edit.value.insert(edit.position, 1, character);
        edit.value.pop_back();
    } else {
        BEEP();
        return;
    }
    ++edit.position;
}

bool apply_editing_key(LineEdit& edit, int code) {
    switch (code) {
        case key::left:
            if (edit.position > 0) --edit.position;
            break;
        case key::right:
            if (edit.position < edit.value.size()) ++edit.position;
            break;
        case key::home:
            edit.position = 0;
            break;
        case key::end:
            edit.position = without_trailing_blanks(edit.value);
            break;
        case key::backspace:
            if (edit.position > 0) {
                --edit.position;
                edit.value.erase(edit.position, 1);
            }
            break;
        case key::del:
            if (edit.position < edit.value.size()) edit.value.erase(edit.position, 1);
            break;
        case key::insert:
            edit.insert = !edit.insert;
            break;
        case ctrl_y:
            edit.value.clear();
            edit.position = 0;
            break;
        default:
            return false;
    }
    // Reached even when the key moved nothing, such as Left at 0.
    edit.offered = false;
    return true;
}

std::size_t without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace zarn::toolkit
