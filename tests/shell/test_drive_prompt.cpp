// The drive prompt of the format action and the diskette-drive test.

#include <gtest/gtest.h>

#include <string>

#include "shell/format_action.h"
#include "tests/shell/action_fixture.h"
#include "tests/support/headless_screen.h"

namespace zarn::testing {
namespace {

using DrivePromptTest = ShellActionTest;

TEST_F(DrivePromptTest, AsksUntilALetterFromAToF) {
    const struct {
        const char* script;
        bool accepted;
        char drive;
    } cases[] = {
        {"a<Enter>", true, 'A'},
        {"F<Enter>", true, 'F'},
        {"e<Enter>", true, 'E'},
        // Asked again with the entry as it was left.
        {"g<Enter><Ctrl-Y>c<Enter>", true, 'C'},
        {"1<Enter><Ctrl-Y>b<Enter>", true, 'B'},
        // An empty entry (the blank it starts with) is no letter.
        {"<Enter>d<Enter>", true, 'D'},
        {"<Esc>", false, '?'},
        {"z<Enter><Esc>", false, '?'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessScreen screen(system_, c.script);
        char drive = '?';
        EXPECT_EQ(shell::GETDRIVE(drive), c.accepted);
        EXPECT_EQ(drive, c.drive);
        EXPECT_NE(screen.transcript().find("Drive: "), std::string::npos);
    }
}

TEST(FloppyDrive, OnlyAAndBInEitherCase) {
    for (const char letter : std::string("aAbB")) {
        SCOPED_TRACE(letter);
        EXPECT_TRUE(shell::FLOPPYDRIVE(letter));
    }
    for (const char letter : std::string("cCDfz1 :")) {
        SCOPED_TRACE(letter);
        EXPECT_FALSE(shell::FLOPPYDRIVE(letter));
    }
}

}  // namespace
}  // namespace zarn::testing
