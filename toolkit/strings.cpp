/*
 * Pads, strips, splits and converts text for the toolkit, each function building its result from
 * its arguments alone, with no shared state. Widths and counts pass through one helper that turns
 * negatives into 0 before they become unsigned sizes. The two word functions rest on a single scan
 * that records where words lie, and both text-to-number functions on a single parser, so each pair
 * agrees on what a word or a number is. The parser reports failure as an empty optional, which its
 * callers turn into 0.
 */
#include "toolkit/strings.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace zarn::toolkit {

namespace {

constexpr char blank = ' ';

// A negative int cast straight to size_t would become a huge size, and the padding functions would
// then try to build a string of that length.
std::size_t width_of(int width) { return width > 0 ? static_cast<std::size_t>(width) : 0; }

// Where each word starts and ends (one past its last character).
struct WordSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Only the blank separates words, so a tab counts as part of one. Runs of blanks yield no empty
// words: "  AB C" gives the spans 2 to 4 and 5 to 6.
std::vector<WordSpan> word_spans(std::string_view text) {
    std::vector<WordSpan> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == blank) ++i;
        // Reached when the text ends in blanks; without it an empty word would be added at the
        // end.
        if (i == text.size()) break;
        const std::size_t begin = i;
        while (i < text.size() && text[i] != blank) ++i;
        words.push_back({begin, i});
    }
    return words;
}

int digit_value(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (base == 16 && c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    } else if (base == 16 && c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    }
    return value < base ? value : -1;
}

// The number the text holds: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits running to the end of the text. None
// for anything else (a trailing blank included, as in "5 " typed flush left
// in a two-column field) and for a value beyond 32 bits.
std::optional<std::int32_t> parse_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == blank) ++i;
    bool negative = false;
    // The sign comes before the "$": "-$10" gives -16, while "$-10" is refused.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Blank text, a lone sign and a lone "$" all end here, since no digit follows.
    if (i == text.size()) return std::nullopt;
    // The magnitude may reach 2^31 for the most negative value.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digit_value(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the magnitude at or below 2^31 before the next
        // multiplication, so the 64-bit value cannot overflow however long the text is.
        if (magnitude > limit) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The loop lets 2^31 through for either sign; here "2147483648" is refused and "-2147483648"
    // kept. "$80000000" is refused too, as hexadecimal digits are a plain magnitude, not a bit
    // pattern.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::string PADLEFT(std::string_view text, int width, char fill) {
    const std::size_t size = width_of(width);
    std::string result(text.substr(0, size));
    result.resize(size, fill);
    return result;
}

std::string PADRIGHT(std::string_view text, int width, char fill) {
    const std::size_t size = width_of(width);
    // Returning here also keeps the unsigned subtraction below from wrapping.
    if (text.size() >= size) return std::string(text.substr(0, size));
    return std::string(size - text.size(), fill) + std::string(text);
}

std::string PADCENTER(std::string_view text, int width, char fill) {
    const std::size_t size = width_of(width);
    // "ABCDE" in width 2 starts at (5 - 2) / 2 = 1 and gives "BC".
    if (text.size() >= size) return std::string(text.substr((text.size() - size) / 2, size));
    const std::size_t before = (size - text.size()) / 2;
    return std::string(before, fill) + std::string(text) +
           std::string(size - text.size() - before, fill);
}

std::string STRIP(char mode, char character, std::string_view text) {
    // Each end is stripped unless the mode names the other one, which is how an unknown mode comes
    // to strip both.
    const bool left = mode != 'R' && mode != 'r';
    const bool right = mode != 'L' && mode != 'l';
    if (left) {
        const std::size_t first = text.find_first_not_of(character);
        // npos means the text is empty or holds nothing but the character, so all of it goes.
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    }
    if (right) {
        const std::size_t last = text.find_last_not_of(character);
        text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    return std::string(text);
}

char upper_letter(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                                : character;
}

std::string UPPER(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upper_letter(c);
    return result;
}

std::string FIRST(int count, std::string_view text) {
    return std::string(text.substr(0, width_of(count)));
}

int WORDCNT(std::string_view text) { return static_cast<int>(word_spans(text).size()); }

std::string EXTRACTWORDS(int first, int count, std::string_view text) {
    const std::vector<WordSpan> words = word_spans(text);
    // The words of [first, first + count - 1] that exist, counted from 1.
    const std::int64_t from = std::max<std::int64_t>(first, 1);
    // The sum is taken in 64 bits because first + count can exceed an int. Positions below 1 still
    // use up the count: first 0 with count 2 gives word 1 only.
    const std::int64_t to = std::min<std::int64_t>(std::int64_t{first} + count - 1,
                                                   static_cast<std::int64_t>(words.size()));
    // Past this test 1 <= from <= to <= words.size(), so both indexes below are valid; a count of
    // 0 or less and a text without words leave here.
    if (from > to) return {};
    const std::size_t begin = words[static_cast<std::size_t>(from - 1)].begin;
    const std::size_t end = words[static_cast<std::size_t>(to - 1)].end;
    return std::string(text.substr(begin, end - begin));
}

std::string INT_TO_STR(std::int32_t number) { return std::to_string(number); }

std::int16_t STR_TO_INT(std::string_view text) {
    const std::optional<std::int32_t> value = parse_number(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(*value);
}

std::int32_t STR_TO_LONG(std::string_view text) { return parse_number(text).value_or(0); }

}  // namespace zarn::toolkit
