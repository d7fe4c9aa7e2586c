#pragma once
// For the children of the start tests: which of the terminal's signal keys
// (SIGINT, SIGQUIT, SIGTSTP) this process has at their default handling, as
// " INT QUIT TSTP" when all three are.

#include <signal.h>

#include <string>

namespace zarn::testing {

inline std::string default_keyboard_signals() {
    struct Named {
        int number;
        const char* name;
    };
    std::string names;
    for (const Named signal :
         {Named{SIGINT, "INT"}, Named{SIGQUIT, "QUIT"}, Named{SIGTSTP, "TSTP"}}) {
        struct sigaction action {};
        if (::sigaction(signal.number, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
            names += std::string(" ") + signal.name;
        }
    }
    return names;
}

}  // namespace zarn::testing
