#pragma once
// The screen layer registers how it gives the terminal back and takes it
// again, so that the layers below can hand the terminal over to a child
// program and restore it before the program ends on a run-time error, and
// how it shows the screen that such a program leaves until a key is pressed.

#include <functional>

namespace zarn::platform {

struct TerminalHandover {
    std::function<void()> release;  // the terminal back as it was found
    std::function<void()> resume;   // taken again and repainted
    // The screen as a program ending on an error leaves it, until a key
    // (Presenter::wait_at_end).
    std::function<void()> wait_at_end;
};

void set_terminal_handover(TerminalHandover handover);
void release_terminal();  // nothing when none is registered
void resume_terminal();
void wait_for_key_at_end();

}  // namespace zarn::platform
