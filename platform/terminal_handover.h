#pragma once
// The screen layer registers how it gives the terminal back and takes it
// again, so that the layers below can hand the terminal over to a child
// program and restore it before the program ends on a run-time error, and
// how it shows the screen that such a program leaves.

#include <functional>

namespace zarn::platform {

struct TerminalHandover {
    std::function<void()> release;      // the terminal back as it was found
    std::function<void()> resume;       // taken again and repainted
    std::function<void()> show_at_end;  // the screen as a program ending on an error leaves it
};

void set_terminal_handover(TerminalHandover handover);
void release_terminal();  // nothing when none is registered
void resume_terminal();
void show_screen_at_end();

}  // namespace zarn::platform
