// Setup, the set-up program: the menu shell starts it for one operation with
// the choice digit and the location of the shell's shared record,
//
//   setup CHOICE SEGMENT OFFSET
//
// and it runs that one operation on the record in place, clears the screen
// and ends. Every way through ends with exit code 0; a command line that
// gives no operation, or a record that fails the binding test, is told by
// beeps alone.

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/globals.h"
#include "common/shared_record.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "setup/operations.h"
#include "setup/project_setup.h"
#include "setup/setup_entry.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace {

namespace common = zarn::common;
namespace setup = zarn::setup;
namespace toolkit = zarn::toolkit;

constexpr std::int16_t no_choice = 0;
constexpr std::int16_t last_choice = 5;

// Word `number` of the command line (from 1); none past its end.
std::optional<std::string_view> word(int argc, char** argv, int number) {
    if (number >= argc) return std::nullopt;
    return std::string_view(argv[number]);
}

// The operation a choice word names: a word of exactly one character, a digit
// from "0" to "5"; anything else names none.
std::int16_t choice_of(std::optional<std::string_view> choice_word) {
    if (!choice_word || choice_word->size() != 1) return no_choice;
    const int choice = (*choice_word)[0] - '0';
    if (choice < no_choice || choice > last_choice) return no_choice;
    return static_cast<std::int16_t>(choice);
}

// Reads the command line: the choice, and the shell's record bound into
// common::GLOBALS. Without both location words there is no choice and no
// beep; when the words are there but the record fails the binding test there
// is no choice and one beep. The location is tested whatever the choice word
// gave.
std::int16_t INIT(int argc, char** argv) {
    const std::int16_t choice = choice_of(word(argc, argv, 1));
    std::optional<common::GLOBALSREC> record;
    const common::BindResult bound =
        common::bind_shared_record(word(argc, argv, 2), word(argc, argv, 3), record);
    if (bound == common::BindResult::words_missing) return no_choice;
    if (bound != common::BindResult::bound) {
        toolkit::BEEP();
        return no_choice;
    }
    common::GLOBALS = record;
    return choice;
}

// Runs the chosen operation; no choice beeps once and runs none.
void dispatch(std::int16_t choice) {
    switch (choice) {
        case 1:
            setup::SETUPPROJECT();
            break;
        case 2:
            setup::SETUPSEASONS();
            break;
        case 3:
            setup::SETUPPRINTERS();
            break;
        case 4:
            setup::SETUPCOLORS();
            break;
        case 5:
            setup::RESETMETER();
            break;
        default:
            toolkit::BEEP();
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    common::INITUSERINT3();
    dispatch(INIT(argc, argv));
    setup::QUIT();
    return 0;
}
