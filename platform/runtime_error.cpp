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
// The suite's words for a wait that only lets the user read the screen.
constexpr std::string_view continue_prompt = "Press ENTER to continue.  ";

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

// The prompt on the last row, alone on it, the cursor after it. The message
// always ends above that row: its line end has moved the cursor past it.
void write_prompt() {
    const int row = bios::screen_rows - 1;
    for (int column = 0; column < bios::screen_columns; ++column) {
        const char character = column < static_cast<int>(continue_prompt.size())
                                   ? continue_prompt[static_cast<std::size_t>(column)]
                                   : ' ';
        bios::write_cell(row, column, {static_cast<std::uint8_t>(character), message_attribute});
    }
    bios::video().set_cursor_position(row, static_cast<int>(continue_prompt.size()));
}

}  // namespace

void runtime_error_end(int code) {
    const std::string message = "Runtime error " + std::to_string(code);
    write_on_screen(message);
    write_prompt();
    // The user reads it before the program ends: the program that started
    // this one clears the screen at once.
    wait_for_key_at_end();
    // Printed again once the terminal is back as it was: a curses screen
    // that is torn down takes what it showed with it.
    release_terminal();
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    // std::exit rather than _Exit: what was registered with atexit still has
    // to clean up.
    std::exit(code);
}

}  // namespace zarn::platform
