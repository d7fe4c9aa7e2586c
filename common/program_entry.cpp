/*
 * Carries a shell-started program from its command line to the final screen clear. The command
 * line yields a choice number and a shared record; the record goes into GLOBALS, and the choice
 * picks an entry of the caller's operation table. Binding has to come before the operation and the
 * clear, because both take their data from GLOBALS.
 */
#include "common/program_entry.h"

#include <optional>
#include <string_view>

#include "common/globals.h"
#include "common/shared_record.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "platform/system_hold.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::common {

namespace {

// Also the lower bound of the digit test, so a typed "0" and an unusable word give the same
// result.
constexpr std::int16_t no_choice = 0;

constexpr FBATTRREC unbound_background{7, 0};

// Word `number` of the command line (from 1); none past its end.
std::optional<std::string_view> word(int argc, char** argv, int number) {
    if (number >= argc) return std::nullopt;
    return std::string_view(argv[number]);
}

// With last_choice 4, "3" gives 3, while "7", "12" and "A" (65 - 48 = 17) give 0.
std::int16_t choice_of(std::optional<std::string_view> choice_word, std::int16_t last_choice) {
    if (!choice_word || choice_word->size() != 1) return no_choice;
    const int choice = (*choice_word)[0] - '0';
    if (choice < no_choice || choice > last_choice) return no_choice;
    return static_cast<std::int16_t>(choice);
}

}  // namespace

std::int16_t bind_choice(int argc, char** argv, std::int16_t last_choice) {
    const std::int16_t choice = choice_of(word(argc, argv, 1), last_choice);
    std::optional<GLOBALSREC> record;
    const BindResult bound = bind_shared_record(word(argc, argv, 2), word(argc, argv, 3), record);
    if (bound == BindResult::words_missing) return no_choice;
    if (bound != BindResult::bound) {
        toolkit::BEEP();
        return no_choice;
    }
    // Reached only for an accepted record; the earlier returns leave GLOBALS as it was.
    GLOBALS = record;
    return choice;
}

void clear_in_background() {
    const FBATTRREC colours = GLOBALS ? GLOBALS->ATTR(BACKGROUND) : unbound_background;
    toolkit::CLEARTEXT(1, 1, 80, 25, colours.FG, colours.BG);
}

int run_chosen_operation(int argc, char** argv, std::int16_t last_choice,
                         std::span<const Operation> operations) {
    platform::hold_system_directory();
    INITUSERINT3();
    const std::int16_t choice = bind_choice(argc, argv, last_choice);
    // The size test keeps the index inside the table even when last_choice exceeds the number of
    // operations.
    if (choice >= 1 && static_cast<std::size_t>(choice) <= operations.size()) {
        operations[static_cast<std::size_t>(choice - 1)]();
    } else {
        toolkit::BEEP();
    }
    clear_in_background();
    return 0;
}

}  // namespace zarn::common
