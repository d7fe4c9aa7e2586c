#include <errno.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime_error.h"
#include "platform/terminal_handover.h"
#include "platform/video.h"

namespace zarn::platform {
namespace {

TEST(TerminalHandoverTest, CallsWhatIsRegistered) {
    release_terminal();  // nothing registered yet: nothing happens
    resume_terminal();

    int released = 0;
    int resumed = 0;
    set_terminal_handover({[&] { ++released; }, [&] { ++resumed; }, {}});
    release_terminal();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(resumed, 0);
    resume_terminal();
    resume_terminal();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(resumed, 2);

    set_terminal_handover({});
    release_terminal();
    resume_terminal();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(resumed, 2);
}

std::string message_for(int code) {
    return std::string(program_invocation_short_name) + ": Runtime error " + std::to_string(code) +
           "\n";
}

TEST(RuntimeErrorDeathTest, EndsWithTheCodeAndTheMessage) {
    EXPECT_EXIT(runtime_error_end(101), ::testing::ExitedWithCode(101), message_for(101));
    EXPECT_EXIT(runtime_error_end(2), ::testing::ExitedWithCode(2), message_for(2));
}

TEST(RuntimeErrorDeathTest, WaitsForAKeyThenGivesTheTerminalBackAndStillCleansUp) {
    EXPECT_EXIT(
        {
            set_terminal_handover({[] { std::fputs("terminal released\n", stderr); },
                                   {},
                                   [] { std::fputs("key waited for\n", stderr); }});
            std::atexit([] { std::fputs("cleaned up\n", stderr); });
            runtime_error_end(103);
        },
        ::testing::ExitedWithCode(103),
        "key waited for\nterminal released\n" + message_for(103) + "cleaned up\n");
}

// The text of a row of the screen, without the blanks at its end.
std::string row_text(int row) {
    std::string text;
    for (int column = 0; column < bios::screen_columns; ++column) {
        text += static_cast<char>(bios::read_cell(row, column).character);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// What the screen shows at the key wait: the rows that hold the message and
// the prompt, and the cursor.
void print_message_rows() {
    const bios::VideoState& video = bios::video();
    for (int row = 0; row < bios::screen_rows; ++row) {
        if (row_text(row).find_first_not_of('.') != std::string::npos) {
            std::fprintf(stderr, "row %d: [%s]\n", row + 1, row_text(row).c_str());
        }
    }
    std::fprintf(stderr, "cursor %d, %d\n", video.cursor_row() + 1, video.cursor_column() + 1);
}

TEST(RuntimeErrorDeathTest, WritesTheMessageOnTheScreenAtTheCursor) {
    struct Case {
        int row, column;  // of the cursor, from 1
        std::string shown;
    };
    const std::string dots(80, '.');
    // The prompt takes the last row, the cursor after it.
    const std::string prompt = "row 25: [Press ENTER to continue.]\ncursor 25, 27";
    const Case cases[] = {
        // Where the cursor stands.
        {12, 30,
         "row 12: [" + dots.substr(0, 29) + "Runtime error 101" + dots.substr(46) + "]\n" + prompt},
        // At the end of a row it goes on below.
        {4, 75,
         "row 4: [" + dots.substr(0, 74) + "Runtim]\nrow 5: [e error 101" + dots.substr(11) +
             "]\n" + prompt},
        // On the last row the screen scrolls up to make room after it, and
        // the prompt comes below.
        {25, 1, "row 24: [Runtime error 101" + dots.substr(17) + "]\n" + prompt},
        {25, 70, "row 23: [" + dots.substr(0, 69) + "Runtime err]\nrow 24: [or 101]\n" + prompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.column));
        EXPECT_EXIT(
            {
                for (int row = 0; row < bios::screen_rows; ++row) {
                    for (int column = 0; column < bios::screen_columns; ++column) {
                        bios::write_cell(row, column, {'.', 0x1E});
                    }
                }
                bios::video().set_cursor_position(c.row - 1, c.column - 1);
                set_terminal_handover({{}, {}, print_message_rows});
                runtime_error_end(101);
            },
            ::testing::ExitedWithCode(101), ::testing::HasSubstr(c.shown));
    }
}

}  // namespace
}  // namespace zarn::platform
