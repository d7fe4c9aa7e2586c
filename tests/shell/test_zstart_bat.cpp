// The hand-off batch file in its three forms.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_io.h"
#include "shell/zstart_bat.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {
namespace {

TEST(ZstartBat, EachFormReplacesTheFileWithItsLines) {
    const struct {
        const char* name;
        // Wrapping each call in a lambda without arguments lets the forms with and without a drive
        // letter share one table.
        std::function<void()> write;
        const char* expected;
    } cases[] = {
        {"monthly report", [] { shell::write_zstart_for_report(); },
         "@ECHO OFF\r\nQUORVEL\r\nZ\r\n"},
        {"format A", [] { shell::write_zstart_for_format('A'); },
         "@ECHO OFF\r\nFORMAT A:\r\nZ\r\n"},
        {"format B", [] { shell::write_zstart_for_format('B'); },
         "@ECHO OFF\r\nFORMAT B:\r\nZ\r\n"},
        {"exit", [] { shell::write_zstart_for_exit(); }, "CLS\r\n"},
    };
    TempSystem system;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content, 200 bytes, is longer than any of the forms, so a write that did not
        // shorten the file would leave a tail of x and fail the comparison.
        system.write_file("ZARN/ZSTART.BAT", std::string(200, 'x'));
        c.write();
        EXPECT_EQ(system.read_file("ZARN/ZSTART.BAT"), c.expected);
    }
}

TEST(ZstartBatDeathTest, WriteErrorEndsTheProgram) {
    // In this style the child process starts the test program anew and runs up to the statement,
    // instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TempSystem system;
            system.write_file("ZARN/ZSTART.BAT", "CLS\r\n");
            std::filesystem::permissions(system.host("ZARN/ZSTART.BAT"),
                                         std::filesystem::perms::owner_read);
            shell::write_zstart_for_exit();
        },
        ::testing::ExitedWithCode(5), "Runtime error 5");
}

TEST(ZstartBatDeathTest, AWriteCutShortLeavesTheOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempSystem system;
    system.write_file("ZARN/ZSTART.BAT", "CLS\r\n");
    FaultyHostIo faulty;
    // "@ECHO OFF" with its CR LF takes 11 bytes, so the room ends after the Q of the second line.
    // The whole report form needs 11 + 9 + 3 = 23 bytes.
    faulty.fill_disk_after(12);
    {
        // The faults apply only inside this block, and faulty is declared outside it so that it
        // outlives its installation.
        const platform::ScopedHostIo installed(faulty);
        // A full disk ends the program with 101, which tells it apart from the 5 expected for the
        // read-only file above.
        EXPECT_EXIT(shell::write_zstart_for_report(), ::testing::ExitedWithCode(101),
                    "Runtime error 101");
    }
    // Z runs the old batch file, never the first line and a half of the new.
    EXPECT_EQ(system.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
    EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"ZSTART.BAT"});
}

}  // namespace
}  // namespace zarn::testing
