#pragma once
// Key scripts, the keyboard of the headless presenter: text such as
// "abc12<Tab>12<F10><Esc>" that names one key after another.
//
// A printable ASCII character stands for its own key. A name in angle
// brackets stands for one key, whatever the case of its letters: <Enter>,
// <Esc>, <Tab>, <BS>, <Up>, <Down>, <Left>, <Right>, <Home>, <End>, <PgUp>,
// <PgDn>, <Ins>, <Del>, <F1> ... <F10>, <Shift-Tab>, <Alt-X> and <Ctrl-X> for
// a letter X, <Mouse1> and <Mouse2> (the buttons), <MouseUp>, <MouseDown>,
// <MouseLeft>, <MouseRight>, and <Key:NNN> for any code from 0 to 255. "<<"
// is the key "<". Line ends (CR and LF) are no keys, so a script can be
// wrapped; a line whose first character is '#' is a comment. Anything else
// (an unknown name, a '<' without its '>', a control character, a byte
// outside ASCII) is an error.
//
// The headless presenter reads a script byte by byte from a descriptor that
// other programs share, so a token is read up to its last byte and never
// beyond.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zarn::platform {

// What a byte source gives when the script has no more bytes.
inline constexpr int script_end = -1;

struct KeyToken {
    enum class Kind { key, end, error };
    Kind kind = Kind::end;
    int code = 0;             // the key, for Kind::key
    std::size_t skipped = 0;  // line ends and comments read before the token itself
    std::size_t length = 0;   // every byte read, the skipped ones included
    std::string problem;      // for Kind::error, such as "unknown key name <F11>"
};

// Reads the next token. `next_byte` gives one byte (0 to 255) per call, or
// script_end; it is called only until the token is complete. `previous_byte`
// is the byte before the first one, or script_end at the script's start: a
// '#' right after a line end or at the start begins a comment.
KeyToken next_key_token(const std::function<int()>& next_byte, int previous_byte);

// The key of a name written between angle brackets (without them), letters
// in any case; none for a name that is no key.
std::optional<int> key_of_name(std::string_view name);

// Line and column (from 1) of the byte that follows `text`, for messages.
struct ScriptPosition {
    int line = 1;
    int column = 1;
};
ScriptPosition position_after(std::string_view text);

}  // namespace zarn::platform
