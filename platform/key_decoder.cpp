#include "platform/key_decoder.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/presenter.h"

namespace zarn::platform {

namespace {

constexpr std::uint8_t escape_byte = 0x1B;
constexpr std::uint8_t delete_byte = 0x7F;

// The bytes fed so far, read one at a time from the start of a sequence.
class ByteReader {
public:
    ByteReader(std::string_view bytes, bool more_may_come)
        : bytes_(bytes), more_may_come_(more_may_come) {}

    // The next byte; none at the end of what has been fed.
    std::optional<std::uint8_t> get() {
        if (position_ == bytes_.size()) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[position_++]);
    }
    // Gives back the byte just read, for the next sequence to begin with.
    void unget() { --position_; }
    std::size_t position() const { return position_; }
    bool more_may_come() const { return more_may_come_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    bool more_may_come_ = true;
};

// What the sequence at the front of the bytes gives.
struct Step {
    bool complete = true;  // false: the bytes end inside it, and more may finish it
    std::optional<int> key;
};

constexpr Step nothing{true, std::nullopt};
Step key_step(int code) { return {true, code}; }

// The bytes ran out inside a sequence: wait for more, or, when none came in
// time, take it as `settled` (none: dropped).
Step unfinished(const ByteReader& reader, std::optional<int> settled = std::nullopt) {
    if (reader.more_may_come()) return {false, std::nullopt};
    return {true, settled};
}

bool is_letter(std::uint8_t byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

std::optional<int> plain_key(std::uint8_t byte) {
    switch (byte) {
        case 0x00:
            return std::nullopt;  // Ctrl+Space has no code of its own
        case '\n':
            return key::enter;
        case delete_byte:
            return key::backspace;
        default:
            return byte;
    }
}

// A character of a UTF-8 terminal, its lead byte read: consumed whole and
// dropped. Key codes of 128 and up are the extended keys and the mouse
// (é would be 130, the mouse moving left), so no typed character above
// ASCII can stand for itself.
Step skip_utf8(ByteReader& reader, std::uint8_t lead) {
    int continuations = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
    } else {
        return nothing;  // not a lead byte
    }
    for (int i = 0; i < continuations; ++i) {
        const auto byte = reader.get();
        if (!byte) return unfinished(reader);
        if ((*byte & 0xC0) != 0x80) {
            reader.unget();  // a broken character: the byte begins the next one
            return nothing;
        }
    }
    return nothing;
}

// The fields of a control sequence between its introducer and final byte.
struct ControlSequence {
    char marker = 0;  // a private marker ('<', '=', '>', '?') before the numbers
    std::vector<int> numbers;
    bool intermediates = false;
    char final_byte = 0;
};

// Numbers beyond this mean nothing to any sequence and stop growing.
constexpr int largest_number = 9999;

ControlSequence split_fields(std::string_view parameters) {
    ControlSequence sequence;
    if (!parameters.empty() && parameters.front() >= '<' && parameters.front() <= '?') {
        sequence.marker = parameters.front();
        parameters.remove_prefix(1);
    }
    if (parameters.empty()) return sequence;
    sequence.numbers.push_back(0);
    for (const char c : parameters) {
        if (c == ';') {
            sequence.numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            int& number = sequence.numbers.back();
            number = number > largest_number ? number : number * 10 + (c - '0');
        } else {
            sequence.marker = '?';  // ':' or a marker out of place: no sequence of ours
        }
    }
    return sequence;
}

// The keys of CSI n ~.
std::optional<int> tilde_key(int number) {
    switch (number) {
        case 1:
        case 7:
            return key::home;
        case 2:
            return key::insert;
        case 3:
            return key::del;
        case 4:
        case 8:
            return key::end;
        case 5:
            return key::page_up;
        case 6:
            return key::page_down;
        default:
            break;
    }
    // F1 to F5 are 11 to 15, F6 to F10 are 17 to 21 (16 is not used).
    if (number >= 11 && number <= 15) return key::f1 + number - 11;
    if (number >= 17 && number <= 21) return key::f1 + 5 + number - 17;
    return std::nullopt;
}

// The keys whose sequence ends in a letter, after CSI (with or without the
// modifier form 1;m) or after ESC O.
std::optional<int> letter_key(char final_byte) {
    switch (final_byte) {
        case 'A':
            return key::up;
        case 'B':
            return key::down;
        case 'C':
            return key::right;
        case 'D':
            return key::left;
        case 'H':
            return key::home;
        case 'F':
            return key::end;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return key::f1 + (final_byte - 'P');
        default:
            return std::nullopt;
    }
}

// A mouse report: button bits as xterm gives them, the cell, and whether it
// tells of a release.
std::optional<int> mouse_key(int buttons, TerminalCell cell, bool released,
                             std::optional<TerminalCell>& last_mouse) {
    constexpr int motion_bit = 32;
    constexpr int wheel_bit = 64;
    constexpr int button_bits = 3;
    const std::optional<TerminalCell> previous = last_mouse;
    last_mouse = cell;
    if (released || (buttons & wheel_bit) != 0) return std::nullopt;
    if ((buttons & motion_bit) != 0) {
        if (!previous) return std::nullopt;
        // A diagonal move gives one code: the vertical one.
        if (cell.row < previous->row) return key::mouse_up;
        if (cell.row > previous->row) return key::mouse_down;
        if (cell.column < previous->column) return key::mouse_left;
        if (cell.column > previous->column) return key::mouse_right;
        return std::nullopt;
    }
    switch (buttons & button_bits) {
        case 0:
            return key::mouse_first_button;
        case 2:
            return key::mouse_second_button;
        default:
            return std::nullopt;
    }
}

std::optional<int> sequence_key(const ControlSequence& sequence,
                                std::optional<TerminalCell>& last_mouse) {
    if (sequence.intermediates) return std::nullopt;
    const auto& numbers = sequence.numbers;
    if (sequence.marker == '<') {
        const bool report = sequence.final_byte == 'M' || sequence.final_byte == 'm';
        if (!report || numbers.size() != 3) return std::nullopt;
        return mouse_key(numbers[0], {numbers[1], numbers[2]}, sequence.final_byte == 'm',
                         last_mouse);
    }
    if (sequence.marker != 0) return std::nullopt;
    if (sequence.final_byte == '~') {
        return numbers.empty() ? std::nullopt : tilde_key(numbers[0]);
    }
    if (sequence.final_byte == 'Z')
        return numbers.empty() ? std::optional(key::shift_tab) : std::nullopt;
    // A letter key plain or with modifiers (1;m), which count as the plain key.
    const bool plain = numbers.empty() || (numbers.size() == 2 && numbers[0] == 1);
    return plain ? letter_key(sequence.final_byte) : std::nullopt;
}

// The mouse report of the older form, CSI M and three bytes of 32 + value.
Step decode_legacy_mouse(ByteReader& reader, std::optional<TerminalCell>& last_mouse) {
    std::array<int, 3> values{};
    for (int& value : values) {
        const auto byte = reader.get();
        if (!byte) return unfinished(reader);
        value = *byte - 32;
    }
    constexpr int release_buttons = 3;
    const bool released = (values[0] & release_buttons) == release_buttons;
    return {true, mouse_key(values[0], {values[1], values[2]}, released, last_mouse)};
}

// After ESC [: parameter bytes (30h-3Fh), intermediate bytes (20h-2Fh) and
// the final byte (40h-7Eh).
Step decode_csi(ByteReader& reader, std::optional<TerminalCell>& last_mouse) {
    std::string parameters;
    bool intermediates = false;
    bool first = true;
    while (true) {
        const auto byte = reader.get();
        if (!byte) return unfinished(reader);
        if (first && *byte == '[') {
            // The Linux console's F1 to F5: ESC [ [ A to E.
            const auto letter = reader.get();
            if (!letter) return unfinished(reader);
            if (*letter >= 'A' && *letter <= 'E') return key_step(key::f1 + (*letter - 'A'));
            return nothing;
        }
        if (first && *byte == 'M') return decode_legacy_mouse(reader, last_mouse);
        first = false;
        if (*byte >= 0x40 && *byte <= 0x7E) {
            ControlSequence sequence = split_fields(parameters);
            sequence.intermediates = intermediates;
            sequence.final_byte = static_cast<char>(*byte);
            return {true, sequence_key(sequence, last_mouse)};
        }
        if (*byte >= 0x30 && *byte <= 0x3F && !intermediates) {
            parameters.push_back(static_cast<char>(*byte));
        } else if (*byte >= 0x20 && *byte <= 0x3F) {
            intermediates = true;
        } else {
            // A byte no sequence holds: the broken sequence is dropped and the
            // byte read afresh, so that one lost final byte swallows nothing.
            reader.unget();
            return nothing;
        }
    }
}

// The keypad in application mode sends ESC O and a letter for its keys.
std::optional<int> keypad_key(std::uint8_t final_byte) {
    constexpr std::string_view keypad_characters = "*+,-./0123456789";  // ESC O j to y
    if (final_byte >= 'j' && final_byte <= 'y') return keypad_characters[final_byte - 'j'];
    if (final_byte == 'M') return key::enter;
    if (final_byte == 'X') return '=';
    return letter_key(static_cast<char>(final_byte));
}

// After ESC O: the final byte, after the modifier digits some terminals put
// before it.
Step decode_ss3(ByteReader& reader) {
    while (true) {
        const auto byte = reader.get();
        if (!byte) {
            // ESC O alone is Alt with a capital O.
            if (reader.position() == 2) return unfinished(reader, key::alt_letter('O'));
            return unfinished(reader);
        }
        if (*byte >= '0' && *byte <= ';') continue;
        return {true, keypad_key(*byte)};
    }
}

Step decode_escape(ByteReader& reader, std::optional<TerminalCell>& last_mouse) {
    const auto byte = reader.get();
    if (!byte) return unfinished(reader, key::escape);
    if (*byte == '[') return decode_csi(reader, last_mouse);
    if (*byte == 'O') return decode_ss3(reader);
    if (*byte == escape_byte) {
        reader.unget();  // Esc pressed twice: the second begins afresh
        return key_step(key::escape);
    }
    if (is_letter(*byte)) return key_step(key::alt_letter(static_cast<char>(*byte)));
    if (*byte >= 0x80) {
        // Alt with a character of a UTF-8 terminal has no code: it is skipped whole.
        const Step character = skip_utf8(reader, *byte);
        return character.complete ? nothing : character;
    }
    return nothing;  // Alt with a digit, a sign or a control key has no code here
}

Step decode_one(ByteReader& reader, std::optional<TerminalCell>& last_mouse) {
    const std::uint8_t byte = *reader.get();
    if (byte == escape_byte) return decode_escape(reader, last_mouse);
    if (byte >= 0x80) return skip_utf8(reader, byte);
    return {true, plain_key(byte)};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    held_.append(bytes);
    decode(false);
}

void KeyDecoder::settle() { decode(true); }

std::optional<int> KeyDecoder::take_key() {
    if (keys_.empty()) return std::nullopt;
    const int code = keys_.front();
    keys_.pop_front();
    return code;
}

void KeyDecoder::decode(bool settling) {
    std::size_t start = 0;
    while (start < held_.size()) {
        ByteReader reader(std::string_view(held_).substr(start), !settling);
        const Step step = decode_one(reader, last_mouse_);
        if (!step.complete) break;
        if (step.key) keys_.push_back(*step.key);
        start += reader.position();
    }
    held_.erase(0, start);
}

}  // namespace zarn::platform
