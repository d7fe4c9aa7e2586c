#pragma once
// What the rules share: the current line's columns and the step from a rule
// that holds to its finding block.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "checker/checker_globals.h"

namespace zarn::checker {

// Columns `from` to `to` (from 1), both included.
struct Columns {
    std::int16_t from = 0;
    std::int16_t to = 0;
    constexpr Columns(std::int16_t column) : from(column), to(column) {}
    constexpr Columns(std::int16_t first, std::int16_t last) : from(first), to(last) {}
};

// Column k (from 1) of the current line, GLOBALTEXT.
inline char column(std::int16_t k) { return globals().GLOBALTEXT[static_cast<std::size_t>(k - 1)]; }

// The characters a 0-or-1 column may hold.
inline bool is_zero_one_or_blank(char c) { return c == '0' || c == '1' || c == ' '; }

// A set of characters a column scan allows, by character code.
using Allowed = std::array<bool, 256>;
constexpr Allowed allowing(std::string_view characters) {
    Allowed set{};
    for (const char c : characters) set[static_cast<unsigned char>(c)] = true;
    return set;
}
inline constexpr Allowed digits_and_blank = allowing("0123456789 ");
inline constexpr Allowed zero_and_blank = allowing("0 ");

// Marks the columns and outputs the finding block.
void report_finding(std::initializer_list<Columns> marked, std::string_view MESSAGE1,
                    std::string_view MESSAGE2, std::string_view MESSAGE3);

// When the rule holds: marks its columns and outputs its finding block. Most
// rules hold for few lines, so this stays inline and costs a test when the
// rule does not hold.
inline void finding(bool holds, std::initializer_list<Columns> marked, std::string_view MESSAGE1,
                    std::string_view MESSAGE2 = {}, std::string_view MESSAGE3 = {}) {
    if (holds) report_finding(marked, MESSAGE1, MESSAGE2, MESSAGE3);
}

// One finding for every column from `first` to `last` holding a character
// that `allowed` does not, each marked; true when there was one.
inline bool scan_columns(std::int16_t first, std::int16_t last, const Allowed& allowed,
                         std::string_view MESSAGE1, std::string_view MESSAGE2 = {}) {
    const SETSTRING& text = globals().GLOBALTEXT;
    bool refused = false;
    for (const char c : text.window(first - 1, last - first + 1)) {
        refused |= !allowed[static_cast<unsigned char>(c)];
    }
    if (!refused) return false;
    for (std::int16_t k = first; k <= last; ++k) {
        if (!allowed[static_cast<unsigned char>(text[k - 1])]) CARET(k);
    }
    PRINTERRORMESS(MESSAGE1, MESSAGE2, {});
    return true;
}

}  // namespace zarn::checker
