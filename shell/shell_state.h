#pragma once
// What the menu shell holds for its whole run: its one shared state record,
// in the memory file that the programs it starts inherit.

#include <string>

#include "common/globals.h"

namespace zarn::shell {

// Creates the shared record (once, at start-up); ends the program with the
// run-time error 203 (heap overflow) when the host refuses the memory.
void create_shell_globals();

// The shell's record, read and written in place (children change it while
// they run, so it is read anew wherever it is used).
common::GLOBALSREC GLOBALS();

// The location text of the record: the last two words of the command line of
// every child that takes it.
std::string GLOBALSADDRSTR();

}  // namespace zarn::shell
