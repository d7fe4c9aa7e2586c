#pragma once
// A host program run to its end with its words as they are (no shell), its
// standard output and error together in a file, as tests run the install
// step or a reader of the tables.

#include <string>
#include <vector>

namespace zarn::testing {

struct Ran {
    int exit_code = -1;  // -1 when it did not start or did not exit
    std::string output;  // standard output and error
};

// Runs words[0] with the words as its arguments; its output goes through
// "output.txt" of `folder`.
Ran run_command(const std::vector<std::string>& words, const std::string& folder);

}  // namespace zarn::testing
