#include "platform/runtime_error.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/terminal_handover.h"
#include "platform/video.h"

namespace zarn::platform {

namespace {

// Light grey on black, as the console wrote, whatever the cells held.
constexpr std::uint8_t message_attribute = bios::default_attribute;

// The message as the console wrote it: at the cursor, the cursor moving on,
// a line end after it; at the bottom the screen scrolls.
void write_on_screen(std::string_view text) {
    for (const char character : text) {
        bios::put_console_character(static_cast<std::uint8_t>(character), message_attribute);
    }
    bios::line_feed(message_attribute);
    bios::VideoState& video = bios::video();
    video.set_cursor_position(video.cursor_row(), 0);
}

}  // namespace

void runtime_error_end(int code) {
    const std::string message = "Runtime error " + std::to_string(code);
    write_on_screen(message);
    show_screen_at_end();
    // Printed again once the terminal is back as it was: a curses screen
    // that is torn down takes what it showed with it.
    release_terminal();
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    // std::exit rather than _Exit: what was registered with atexit still has
    // to clean up.
    std::exit(code);
}

}  // namespace zarn::platform
