#include "platform/runtime_error.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal_handover.h"

namespace zarn::platform {
namespace {

TEST(TerminalHandoverTest, CallsWhatIsRegistered) {
    release_terminal();  // nothing registered yet: nothing happens
    resume_terminal();

    int released = 0;
    int resumed = 0;
    set_terminal_handover({[&] { ++released; }, [&] { ++resumed; }});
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

TEST(RuntimeErrorDeathTest, GivesTheTerminalBackFirstAndStillCleansUp) {
    EXPECT_EXIT(
        {
            set_terminal_handover({[] { std::fputs("terminal released\n", stderr); }, {}});
            std::atexit([] { std::fputs("cleaned up\n", stderr); });
            runtime_error_end(103);
        },
        ::testing::ExitedWithCode(103), "terminal released\n" + message_for(103) + "cleaned up\n");
}

}  // namespace
}  // namespace zarn::platform
