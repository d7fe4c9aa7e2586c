// "Colors.cfg": the colours the shell takes at start, and the file it writes
// when there is none.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/utils.h"
#include "platform/host_io.h"
#include "shell/colors.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"
#include "toolkit/screen.h"

namespace zarn::shell {
namespace {

const std::string colour_bytes(
    "\x07\x01\x07\x01\x0A\x07\x0B\x07\x07\x00\x00\x03\x01\x01\x04\x0F\x0E\x06", 18);
const std::string monochrome_bytes(
    "\x07\x00\x00\x07\x0F\x07\x07\x00\x07\x00\x00\x07\x07\x07\x0F\x07\x0F\x07", 18);

// Nine pairs no default has, to tell a file's colours from the defaults.
const std::string own_bytes(
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x00"
    "\x01\x02",
    18);

common::ATTRARRAY attributes_of(const std::string& bytes) {
    common::ATTRARRAY attributes;
    for (std::size_t role = 0; role < attributes.size(); ++role) {
        attributes[role] = {static_cast<std::uint8_t>(bytes[2 * role]),
                            static_cast<std::uint8_t>(bytes[2 * role + 1])};
    }
    return attributes;
}

class Colors : public ::testing::Test {
protected:
    Colors() { GLOBALS().set_ATTRS(attributes_of(std::string(18, '\0'))); }

    testing::TempSystem system_;
    testing::FakeScreen screen_;
    testing::ScopedVariable monochrome_{"ZARN_MONOCHROME", std::nullopt};
};

TEST_F(Colors, DefaultTablesAreTheBytesOfTheNewFiles) {
    EXPECT_EQ(colour_screen_defaults, attributes_of(colour_bytes));
    EXPECT_EQ(monochrome_defaults, attributes_of(monochrome_bytes));
}

TEST_F(Colors, MissingFileOnAColourScreenGetsTheColourDefaults) {
    GETCOLORS();
    EXPECT_EQ(system_.read_file("ZARN/Colors.cfg"), colour_bytes);
    EXPECT_EQ(GLOBALS().ATTRS(), colour_screen_defaults);
    EXPECT_EQ(screen_.record().beeps, 0);
}

TEST_F(Colors, MissingFileOnAMonochromeScreenGetsTheMonochromeDefaults) {
    const testing::ScopedVariable monochrome("ZARN_MONOCHROME", "1");
    GETCOLORS();
    EXPECT_EQ(system_.read_file("ZARN/Colors.cfg"), monochrome_bytes);
    EXPECT_EQ(GLOBALS().ATTRS(), monochrome_defaults);
}

TEST_F(Colors, ExistingFileIsTakenAsItIsAndNeverRewritten) {
    // Values beyond the sixteen colours too; and only the first 18 bytes count.
    std::string stored = own_bytes;
    stored[6] = '\x9B';
    stored[7] = '\xF7';
    system_.write_file("ZARN/COLORS.CFG", stored + "extra");
    GETCOLORS();
    EXPECT_EQ(GLOBALS().ATTRS(), attributes_of(stored));
    EXPECT_EQ(system_.read_file("ZARN/COLORS.CFG"), stored + "extra");
    EXPECT_EQ(screen_.record().beeps, 0);
}

TEST_F(Colors, ColoursOutOfRangeAreDrawnAsTextModeColours) {
    std::string stored = own_bytes;
    stored[6] = '\x9B';  // STATUS foreground: 11 when masked
    stored[7] = '\xF7';  // STATUS background: 7
    system_.write_file("ZARN/Colors.cfg", stored);
    GETCOLORS();
    SHOWSTATUS();
    EXPECT_EQ(screen_.attribute_at(1, 1), toolkit::attribute_of(11, 7));
}

TEST_F(Colors, ShortFileGivesTheDefaultsAndIsLeftAsItIs) {
    for (const std::size_t length : {0u, 1u, 17u}) {
        GLOBALS().set_ATTRS(attributes_of(std::string(18, '\0')));
        system_.write_file("ZARN/Colors.cfg", own_bytes.substr(0, length));
        GETCOLORS();
        EXPECT_EQ(GLOBALS().ATTRS(), colour_screen_defaults) << length << " bytes";
        EXPECT_EQ(system_.read_file("ZARN/Colors.cfg"), own_bytes.substr(0, length));
    }
}

TEST_F(Colors, FileThatCannotBeOpenedBeepsAndGivesTheDefaults) {
    system_.write_file("ZARN/Colors.cfg", own_bytes);
    testing::FaultyHostIo faulty;
    faulty.fail(testing::HostOp::open, EACCES);
    const platform::ScopedHostIo installed(faulty);
    GETCOLORS();
    EXPECT_EQ(screen_.record().beeps, 1);
    EXPECT_EQ(GLOBALS().ATTRS(), colour_screen_defaults);
    EXPECT_EQ(system_.read_file("ZARN/Colors.cfg"), own_bytes);
}

TEST_F(Colors, FileThatCannotBeCreatedBeepsAndKeepsTheDefaultsForTheRun) {
    // A directory of that name: no file exists, and none can be created.
    system_.make_directory("ZARN/Colors.cfg");
    GETCOLORS();
    EXPECT_EQ(screen_.record().beeps, 1);
    EXPECT_EQ(GLOBALS().ATTRS(), colour_screen_defaults);
}

TEST_F(Colors, WriteErrorOnTheNewFileEndsWithTheRunTimeError) {
    testing::FaultyHostIo faulty;
    faulty.fill_disk_after(5);
    screen_.type("\r");  // read off the error's screen
    {
        const platform::ScopedHostIo installed(faulty);
        EXPECT_EXIT(GETCOLORS(), ::testing::ExitedWithCode(101), "Runtime error 101");
    }
    // No five bytes are left for a colour file, which the next start would
    // take as too short and never write again: the next start writes it.
    EXPECT_TRUE(system_.names("ZARN").empty());
}

}  // namespace
}  // namespace zarn::shell
