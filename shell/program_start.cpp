#include "shell/program_start.h"

#include "platform/dos_exec.h"
#include "shell/shell_state.h"

namespace zarn::shell {

std::vector<std::string> with_location(std::vector<std::string> words) {
    // The location text is two numbers joined by one blank; each reaches
    // the child as a word of its own, as a command line split at its
    // blanks gave it.
    const std::string location = GLOBALSADDRSTR();
    const std::size_t blank = location.find(' ');
    words.push_back(location.substr(0, blank));
    if (blank != std::string::npos) words.push_back(location.substr(blank + 1));
    return words;
}

int start_child(std::string_view program, const std::vector<std::string>& words) {
    int ignored_exit_code = 0;
    return dos::start_program(program, words, ignored_exit_code);
}

int start_own_program(std::string_view program, const std::vector<std::string>& words) {
    int ignored_exit_code = 0;
    return dos::start_program(program, words, ignored_exit_code, dos::ChildHold::shared);
}

}  // namespace zarn::shell
