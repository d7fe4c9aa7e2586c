// "Colors.cfg" written whole: the roles' bytes in order, and the old colours
// kept whole by a write that fails at any step.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/colour_file.h"
#include "common/default_colors.h"
#include "platform/dos_codes.h"
#include "platform/host_io.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"
#include "tests/support/write_failures.h"

namespace zarn::common {
namespace {

using testing::HostOp;

// Both strings are fixed 18-byte images, and the tests compare them with what write_colour_file
// leaves under ZARN in a temporary system. The first test overwrites a longer file. The failure
// test arms one host I/O failure at a time and reads the file back once the faulty layer is gone.
// There the colour bytes are the old content and the monochrome bytes the new, so a mixture
// matches neither.
const std::string colour_bytes(
    "\x07\x01\x07\x01\x0A\x07\x0B\x07\x07\x00\x00\x03\x01\x01\x04\x0F\x0E\x06", 18);
// The length is passed because a string made from the bare literal would end at its first zero
// byte, here the second.
const std::string monochrome_bytes(
    "\x07\x00\x00\x07\x0F\x07\x07\x00\x07\x00\x00\x07\x07\x07\x0F\x07\x0F\x07", 18);

TEST(ColourFile, HoldsEachRolesForegroundAndBackground) {
    testing::TempSystem system;
    system.write_file("ZARN/colors.cfg", "older and longer than the new colours");
    ASSERT_EQ(write_colour_file(colour_screen_defaults), dos::code::success);
    EXPECT_EQ(system.read_file("ZARN/colors.cfg"), colour_bytes);
    // A single name shows that the existing lower-case entry was reused and that nothing temporary
    // stays beside it.
    EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"colors.cfg"});
}

TEST(ColourFile, AWriteThatFailsAtAnyStepKeepsTheOldColours) {
    testing::TempSystem system;
    const auto write_monochrome = [&] {
        // The old colours go back before each write, since an earlier round may have replaced
        // them.
        system.write_file("ZARN/Colors.cfg", colour_bytes);
        return write_colour_file(monochrome_defaults);
    };
    const auto failures = testing::write_failures(
        [&] { write_monochrome(); },
        {HostOp::open, HostOp::write, HostOp::sync, HostOp::close, HostOp::replace}, EIO);
    // With no failures to inject, the loop would pass without testing anything.
    ASSERT_FALSE(failures.empty());
    for (const testing::InjectedFailure& failure : failures) {
        SCOPED_TRACE(failure.description);
        testing::FaultyHostIo faulty;
        failure.arm(faulty);
        int result = 0;
        {
            const platform::ScopedHostIo installed(faulty);
            result = write_monochrome();
        }
        const std::string now = system.read_file("ZARN/Colors.cfg");
        if (result == dos::code::success) {
            EXPECT_EQ(now, monochrome_bytes);  // only the directory's sync failed
        } else {
            EXPECT_GE(result, dos::code::disk_read_error);
            EXPECT_EQ(now, colour_bytes);
        }
        EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"Colors.cfg"});
    }
}

TEST(ColourFile, AFileThatCannotBeMadeGivesADosCode) {
    testing::TempSystem system;
    system.make_directory("ZARN/Colors.cfg");
    EXPECT_EQ(write_colour_file(colour_screen_defaults), dos::code::access_denied);
}

}  // namespace
}  // namespace zarn::common
