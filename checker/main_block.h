#pragma once
// Kestrane's main block: the survey file named by the command line's first
// word is looked for and opened, the user says where the report goes
// (screen always; printer and report file on request), and the file is
// walked and checked.

#include <string>
#include <vector>

namespace zarn::checker {

// Runs the program on its command-line words (the shell's location words
// after the first are not used). The exit code: 0, or the code of a survey
// file that exists but cannot be opened (a disk error ends the program
// with its code on the spot).
int run_kestrane(const std::vector<std::string>& words);

}  // namespace zarn::checker
