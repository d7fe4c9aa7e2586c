#pragma once
// What the rules share: the current line's columns and the step from a rule
// that holds to its finding block.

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

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The characters a 0-or-1 column may hold.
inline bool is_zero_one_or_blank(char c) { return c == '0' || c == '1' || c == ' '; }

// When the rule holds: marks its columns and outputs its finding block.
void finding(bool holds, std::initializer_list<Columns> marked, std::string_view MESSAGE1,
             std::string_view MESSAGE2 = {}, std::string_view MESSAGE3 = {});

// One finding for every column from `first` to `last` that `allowed`
// refuses, each marked; true when there was one.
template <typename Allowed>
bool scan_columns(std::int16_t first, std::int16_t last, Allowed allowed, std::string_view MESSAGE1,
                  std::string_view MESSAGE2 = {}) {
    bool found = false;
    for (std::int16_t k = first; k <= last; ++k) {
        if (!allowed(column(k))) {
            CARET(k);
            found = true;
        }
    }
    if (found) PRINTERRORMESS(MESSAGE1, MESSAGE2, {});
    return found;
}

}  // namespace zarn::checker
