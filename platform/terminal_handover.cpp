/*
 * Keeps one process-wide set of hooks, replaced as a whole on registration, and forwards calls to
 * them.
 */
#include "platform/terminal_handover.h"

#include <utility>

namespace zarn::platform {

namespace {

TerminalHandover current_handover;

}  // namespace

void set_terminal_handover(TerminalHandover handover) { current_handover = std::move(handover); }

void release_terminal() {
    // Calling an empty std::function throws, hence the test.
    if (current_handover.release) current_handover.release();
}

void resume_terminal() {
    if (current_handover.resume) current_handover.resume();
}

void wait_for_key_at_end() {
    if (current_handover.wait_at_end) current_handover.wait_at_end();
}

}  // namespace zarn::platform
