#pragma once
// Starting another program and waiting for it (DOS function 4Bh).

#include <string>
#include <string_view>
#include <vector>

namespace zarn::dos {

// Starts `program`, a DOS path such as "Setup.exe" or "..\..\KELBIT.com",
// with `arguments` as its argument words, and waits until it has ended. No
// shell takes part: each word reaches the child as one argument, blanks and
// all. A name "X.EXE" or "X.COM" is found case-insensitively as that file or
// as "X" (the host's executables have no extension), among regular files
// only (or links to them): a directory of the name is passed over. There is
// no search path. The child runs in the host directory of the current DOS
// directory and inherits the environment, the terminal and the key script.
//
// While it runs, this process ignores the terminal's interrupt, quit and
// suspend keys (SIGINT, SIGQUIT, SIGTSTP), as system(3) does; the child
// starts with their default handling. A child that the suspend key (or any
// stop signal but those of background terminal access) stops is continued
// at once, so that nothing is left waiting for a job control that never
// sees it.
//
// The result is the start's DOS code: 0 when the program ran, 2 not found
// (also when only a directory bears the name), 3 path not found, 5 access
// denied (not executable, a mount's folder), 8 not enough memory, 10
// environment too large, 11 not a program. `exit_code`
// receives the child's own exit code (128 + the signal when one ended it);
// it is set only when the result is 0.
//
// `hold` says whether the child works under this process's hold of the
// system directory (system_hold.h): the suite's own programs do, and get
// the hold's descriptor and its number in ZARN_SYSTEM_HOLD; other programs
// get neither, whatever this process inherited.
enum class ChildHold { none, shared };
int start_program(std::string_view program, const std::vector<std::string>& arguments,
                  int& exit_code, ChildHold hold = ChildHold::none);

// The program file that the DOS name `name` ("ZARN.EXE", "FORMAT") stands
// for in a host directory, found as start_program finds one: 0 and its host
// path, 2 when no regular file bears the name, 5 when none that does is
// executable.
int find_program_file(const std::string& host_directory, std::string_view name,
                      std::string& host_path);

}  // namespace zarn::dos
