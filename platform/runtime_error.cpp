#include "platform/runtime_error.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>

#include "platform/terminal_handover.h"

namespace zarn::platform {

void runtime_error_end(int code) {
    // The message must land on a normal console, not inside a curses screen
    // that is about to be torn down.
    release_terminal();
    std::fprintf(stderr, "%s: Runtime error %d\n", program_invocation_short_name, code);
    // std::exit rather than _Exit: what was registered with atexit still has
    // to clean up.
    std::exit(code);
}

}  // namespace zarn::platform
