#pragma once
// The checks of what the user types before a destructive operation: a year
// that goes into file names, and a password kept as a setting.

#include <string_view>

namespace zarn::common {

// True only for exactly two digits. A year goes into file names and masks
// ("Meter" + year + ".*"), where anything else would name no year's files or,
// with wildcards ("??", "*"), every year's.
bool is_two_digit_year(std::string_view text);

// Reads a password at column, row (framed, prompt "Password ", at most ten
// characters, each shown as '*') and says whether it matches the crypt(3)
// hash that the setting `hash_setting` holds. An empty entry (what Esc gives)
// and an empty or missing hash never match.
bool password_given(int column, int row, std::string_view hash_setting);

}  // namespace zarn::common
