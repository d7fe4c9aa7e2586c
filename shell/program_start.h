#pragma once
// How the shell starts the programs of its menus: by the bare file name, from
// the current directory, with the command line as argument words (never
// through a command interpreter), waiting until the program has ended.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::shell {

// `words` followed by the two words of the shared record's location
// (GLOBALSADDRSTR: the segment, then the offset), the last two words of every
// command line that carries it.
std::vector<std::string> with_location(std::vector<std::string> words);

// Starts the program and waits for it. The result is the start's DOS code,
// 0 when the program ran; its own exit code is not looked at.
int start_child(std::string_view program, const std::vector<std::string>& words);

// The same for one of the suite's own programs (Setup, Tollamy, Brisken,
// Kestrane, Haldrun), which works under the shell's hold of the system
// directory; the installation's other programs never get it.
int start_own_program(std::string_view program, const std::vector<std::string>& words);

}  // namespace zarn::shell
