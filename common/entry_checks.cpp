/*
 * Judges typed entries: a year by its shape alone, a password against a hash looked up in the
 * settings.
 */
#include "common/entry_checks.h"

#include <string>

#include "platform/password.h"
#include "platform/settings.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"

namespace zarn::common {

bool is_two_digit_year(std::string_view text) {
    // The size test comes first so that neither index runs past a short text; "7" stops there.
    return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

bool password_given(int column, int row, std::string_view hash_setting) {
    const std::string typed =
        toolkit::READ_PASSWORD(column, row, 10, "Password ", toolkit::frame::single, "");
    return !typed.empty() &&
           platform::password_matches(typed, platform::settings().get(hash_setting));
}

}  // namespace zarn::common
