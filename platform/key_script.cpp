/*
 * Turns the text of a key script into key codes, one token per call, pulling bytes through a
 * callback and keeping no state between calls. next_key_token passes over line ends and comments,
 * then takes a printable byte as its own key or hands what follows a '<' to read_name, which
 * gathers the name and looks it up with key_of_name. The caller must carry the last byte read into
 * the next call, because it decides whether a '#' opens a comment. Script errors come back as
 * tokens with a message.
 */
#include "platform/key_script.h"

#include <array>
#include <charconv>

#include "platform/presenter.h"

namespace zarn::platform {

namespace {

constexpr int carriage_return = '\r';
constexpr int line_feed = '\n';
// Longer than any name; a '<' followed by this many bytes without a '>' was
// meant as the key itself.
constexpr std::size_t longest_name = 16;
constexpr int highest_code = 255;

bool is_line_end(int byte) { return byte == carriage_return || byte == line_feed; }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// A number of one to `digits` decimal digits and nothing else.
std::optional<int> small_number(std::string_view text, std::size_t digits) {
    // The digit limit also keeps the value far from overflow. A bare "f" or "key:" arrives here as
    // empty text and gives none.
    if (text.empty() || text.size() > digits) return std::nullopt;
    // from_chars would also take a sign.
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct NamedKey {
    std::string_view name;  // lower case
    int code;
};

// Names must be in lower case here: key_of_name lowers the wanted name and compares it exactly.
// Names with a number or a letter in them (F1, Key:NNN, Alt-X, Ctrl-X) are worked out there
// instead.
constexpr std::array named_keys{
    NamedKey{"enter", key::enter},
    NamedKey{"esc", key::escape},
    NamedKey{"tab", key::tab},
    NamedKey{"bs", key::backspace},
    NamedKey{"up", key::up},
    NamedKey{"down", key::down},
    NamedKey{"left", key::left},
    NamedKey{"right", key::right},
    NamedKey{"home", key::home},
    NamedKey{"end", key::end},
    NamedKey{"pgup", key::page_up},
    NamedKey{"pgdn", key::page_down},
    NamedKey{"ins", key::insert},
    NamedKey{"del", key::del},
    NamedKey{"shift-tab", key::shift_tab},
    NamedKey{"mouse1", key::mouse_first_button},
    NamedKey{"mouse2", key::mouse_second_button},
    NamedKey{"mouseup", key::mouse_up},
    NamedKey{"mousedown", key::mouse_down},
    NamedKey{"mouseleft", key::mouse_left},
    NamedKey{"mouseright", key::mouse_right},
};

std::string byte_problem(int byte) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string text = "a byte 0x";
    text += hex[(byte >> 4) & 0xF];
    text += hex[byte & 0xF];
    text += " that is no key (write such keys by name or as <Key:NNN>)";
    return text;
}

// Reads a name from its first byte (already read and counted) to the '>'.
void read_name(int byte, const std::function<int()>& next_byte, KeyToken& token) {
    std::string name;
    // script_end is -1, so a script that stops inside a name fails the test against ' ' like a
    // control character. A name of 16 bytes is still looked up when '>' comes next; any other 17th
    // byte is the error. "<>" leaves the loop at once and ends as an unknown name.
    while (byte != '>') {
        if (byte < ' ' || byte > '~' || name.size() >= longest_name) {
            token.kind = KeyToken::Kind::error;
            token.problem = "no '>' closes <" + name + " (a '<' key is written <<)";
            return;
        }
        name += static_cast<char>(byte);
        byte = next_byte();
        // The end of the script is no byte, so it must not count towards the length.
        if (byte != script_end) ++token.length;
    }
    if (const auto code = key_of_name(name)) {
        token.kind = KeyToken::Kind::key;
        token.code = *code;
        return;
    }
    token.kind = KeyToken::Kind::error;
    token.problem = "unknown key name <" + name + ">";
}

}  // namespace

std::optional<int> key_of_name(std::string_view name) {
    const std::string wanted = lower(name);
    for (const NamedKey& named : named_keys) {
        if (named.name == wanted) return named.code;
    }
    const std::string_view text = wanted;
    if (text.starts_with("f")) {
        const auto number = small_number(text.substr(1), 2);
        // The test of text[1] refuses a leading zero, as in "f01", while "f10" has its zero one
        // place later and gives 187 + 10 - 1 = 196.
        if (number && *number >= 1 && *number <= 10 && text[1] != '0') {
            return key::f1 + *number - 1;
        }
        return std::nullopt;
    }
    if (text.starts_with("key:")) {
        // Leading zeros are fine here: "key:007" gives 7. Three digits can still reach 999, hence
        // the second check.
        const auto code = small_number(text.substr(4), 3);
        if (code && *code <= highest_code) return *code;
        return std::nullopt;
    }
    for (const std::string_view prefix : {std::string_view("alt-"), std::string_view("ctrl-")}) {
        if (!text.starts_with(prefix)) continue;
        const std::string_view letter = text.substr(prefix.size());
        // The letter check must come first: alt_letter gives 0 for anything else, and ctrl_letter
        // would mask any character into some control code.
        if (letter.size() != 1 || !is_letter(letter[0])) return std::nullopt;
        return prefix == "alt-" ? key::alt_letter(letter[0]) : key::ctrl_letter(letter[0]);
    }
    return std::nullopt;
}

KeyToken next_key_token(const std::function<int()>& next_byte, int previous_byte) {
    KeyToken token;
    bool in_comment = false;
    for (;;) {
        const int byte = next_byte();
        if (byte == script_end) {
            token.kind = KeyToken::Kind::end;
            return token;
        }
        // Skipped bytes count here too: "#x", a line feed and "<Up>" make a length of 7 with 3
        // skipped.
        ++token.length;
        // Worked out before previous_byte is overwritten, since it concerns the byte before this
        // one.
        const bool at_line_start = previous_byte == script_end || is_line_end(previous_byte);
        previous_byte = byte;
        // Tested ahead of the comment branch, because a line end is what closes a comment.
        if (is_line_end(byte)) {
            in_comment = false;
            ++token.skipped;
            continue;
        }
        if (in_comment || (byte == '#' && at_line_start)) {
            in_comment = true;
            ++token.skipped;
            continue;
        }
        if (byte == '<') {
            // A script that ends right after '<' passes script_end on to read_name, which reports
            // the missing '>'.
            const int first = next_byte();
            if (first != script_end) ++token.length;
            if (first == '<') {
                token.kind = KeyToken::Kind::key;
                token.code = '<';
            } else {
                read_name(first, next_byte, token);
            }
            return token;
        }
        if (byte < ' ' || byte > '~') {
            token.kind = KeyToken::Kind::error;
            token.problem = byte_problem(byte);
            return token;
        }
        token.kind = KeyToken::Kind::key;
        token.code = byte;
        return token;
    }
}

ScriptPosition position_after(std::string_view text) {
    ScriptPosition position;
    char previous = '\0';
    for (const char c : text) {
        if (c == '\n' && previous == '\r') {
            // The second half of a CR LF line end.
        } else if (c == '\r' || c == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
        previous = c;
    }
    return position;
}

}  // namespace zarn::platform
