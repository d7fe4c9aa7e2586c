#pragma once
// The entry of the programs the shell starts for one operation (Setup, the
// file-maintenance program):
//
//   PROGRAM CHOICE SEGMENT OFFSET
//
// the choice digit, then the location of the shell's shared record; the
// chosen operation, and the clear with which such a program ends.

#include <cstdint>
#include <span>

namespace zarn::common {

// One of the program's operations, run on the bound record.
using Operation = void (*)();

// The whole run of such a program: the hold of the system directory
// (hold_system_directory), the start-up of every program (INITUSERINT3),
// the choice and the record (bind_choice), the operation of that choice
// (`operations`[choice - 1]; a choice without one beeps once and runs
// nothing), and the final clear (clear_in_background). The result is the
// exit code, always 0.
int run_chosen_operation(int argc, char** argv, std::int16_t last_choice,
                         std::span<const Operation> operations);

// Reads the command line: the choice, with the shell's record bound into
// GLOBALS. A choice word must be exactly one digit from "0" to `last_choice`;
// anything else gives no choice (0). Without both location words there is no
// choice and no beep; when the words are there but the record fails the
// binding test there is no choice and one beep. The location is tested
// whatever the choice word gave.
std::int16_t bind_choice(int argc, char** argv, std::int16_t last_choice);

// Clears the whole screen in the BACKGROUND colours of the bound record;
// without an accepted record (no colour roles to take) in the console's plain
// light grey on black.
void clear_in_background();

}  // namespace zarn::common
