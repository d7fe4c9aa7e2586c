// The meter reset: the meter and recreation-use tables of the current
// project are erased from a typed year up to the current year, and the typed
// year's two tables are made again, empty. Three guards stand before it: a
// warning that only a hidden key leads past, the reset password, and a last
// question.
//
// The hidden key is the setting RESET_HIDDEN_KEY, one Alt+letter chord
// written "Alt+K" or "ALT-K" (any case). Without the setting it is Alt+K; a
// value of any other form lets no key past the warning.
//
// The password is the setting RESET_PASSWORD_HASH, a crypt(3) hash (as
// mkpasswd makes one). An empty or missing hash never matches, and neither
// does an empty entry (what Esc at the prompt gives), so without a hash the
// meter is never reset.
//
// The year goes into file names and masks, so only two digits are taken:
// anything else ("5", "ab", "*", "..") would name no year's table, and is
// answered as a year without one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/entry_checks.h"
#include "common/globals.h"
#include "common/matching_files.h"
#include "common/project_paths.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "platform/presenter.h"
#include "platform/settings.h"
#include "setup/operations.h"
#include "setup/project_tables.h"
#include "toolkit/dates.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::setup {

namespace {

constexpr std::string_view hidden_key_setting = "RESET_HIDDEN_KEY";
constexpr std::string_view default_hidden_key = "Alt+K";
constexpr std::string_view password_setting = "RESET_PASSWORD_HASH";

constexpr std::string_view wrong_password = "Password does not match.  ";
constexpr std::string_view year_not_found = "The meter data for the year could not be found.  ";

void alert_message(std::string_view text, std::uint16_t width) {
    const common::FBATTRREC alert = common::GLOBALS->ATTR(common::ALERT);
    common::POPMESS(20, 15, alert.FG, alert.BG, text, width);
}

void show_warning() {
    const common::FBATTRREC alert = common::GLOBALS->ATTR(common::ALERT);
    toolkit::WRITEAT(20, 10, alert.FG, alert.BG, "******** WARNING *********");
    toolkit::WRITEAT(15, 12, alert.FG, alert.BG, "This operation is not reversable.");
    toolkit::WRITEAT(15, 13, alert.FG, alert.BG,
                     "Contact Visitation Coordinator before proceeding.");
    toolkit::WRITEAT(15, 14, alert.FG, alert.BG, "Press ENTER to exit.");
}

// The key code of an Alt+letter chord written "Alt+K" or "ALT-K", in any
// case and with blanks around it; none for any other text.
std::optional<int> alt_chord(std::string_view text) {
    constexpr std::string_view alt = "ALT";
    const std::string chord = toolkit::UPPER(toolkit::STRIP('B', ' ', text));
    if (chord.size() != alt.size() + 2 || !chord.starts_with(alt)) return std::nullopt;
    const char separator = chord[alt.size()];
    const char letter = chord[alt.size() + 1];
    if ((separator != '+' && separator != '-') || letter < 'A' || letter > 'Z') {
        return std::nullopt;
    }
    return platform::key::alt_letter(letter);
}

std::optional<int> hidden_key() {
    const std::optional<std::string> configured = platform::settings().find(hidden_key_setting);
    return alt_chord(configured ? *configured : default_hidden_key);
}

bool reset_confirmed() {
    const common::FBATTRREC frame = common::GLOBALS->ATTR(common::FRAME);
    toolkit::MKWIN(20, 13, 39, 15, frame.FG, frame.BG, toolkit::frame::single);
    const bool confirmed = common::YES(21, 14, "Are you sure");
    toolkit::RMWIN();
    return confirmed;
}

// Today's year as its last two digits: today as "MM/YY" holds them after the
// separator.
int current_year() {
    const std::string month_year =
        toolkit::JULIAN_TO_DATE(toolkit::TODAY_IN_JULIAN(), toolkit::DateForm::MMYY);
    return toolkit::STR_TO_INT(month_year.substr(3, 2));
}

// Every year's tables from `first` to `last` erased, and the first year's
// made again. Years count as two-digit numbers, so a first year above the
// last (98 when today is in 05) erases that year alone.
void reset_years(int first, int last) {
    const std::string seasonal = common::SEASPATH();
    const std::string project = toolkit::STRIP('B', ' ', common::GLOBALS->CRNTPROJ().PROJDIR);
    int year = first;
    do {
        const std::string digits = two_digit_year(year);
        common::DELETEMATCHINGFILES(seasonal, std::string(common::METERFNAME) + digits + ".*");
        common::DELETEMATCHINGFILES(seasonal, std::string(common::RECUSEFNAME) + digits + ".*");
        if (year == first) {
            MAKEMETERFILE(project, digits);
            MAKERECUSEFILE(project, digits);
        }
        ++year;
    } while (year <= last);
}

}  // namespace

void RESETMETER() {
    show_warning();
    // A hidden key setting of no known form is no key: every key ends here.
    if (toolkit::GETKEY() != hidden_key()) return;
    if (!common::password_given(20, 10, password_setting)) {
        alert_message(wrong_password, 30);
        return;
    }
    const std::string year =
        toolkit::READ_STRING(20, 10, 2, "Begin reset of meter in year ", 1, "");
    if (!common::is_two_digit_year(year) ||
        !toolkit::EXIST(common::SEASPATH() + "\\" + std::string(common::METERFNAME) + year +
                        ".dbf")) {
        alert_message(year_not_found, 40);
        return;
    }
    if (!reset_confirmed()) return;
    reset_years(toolkit::STR_TO_INT(year), current_year());
}

}  // namespace zarn::setup
