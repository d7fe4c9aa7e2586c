/*
 * Checks how settings are parsed from text, loaded from Zarn.ini, overridden by ZARN_ environment
 * variables and installed for the process. Parsing is driven by a table of cases that need no
 * fixture state. The other tests change the environment or the process settings, which later tests
 * in the same process would see, so their fixture undoes both.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::platform {
namespace {

// Clears the variables a test sets, and gives the process back its settings.
class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* name : {"ZARN_COLOUR", "ZARN_PRINTER", "ZARN_SYSTEM_DIR"}) {
            ::unsetenv(name);
        }
        use_settings(saved_);
    }

    Settings saved_ = settings();
};

// An `expected` of nullopt means that the key is absent, which differs from "", a key present with
// an empty value.
struct ParseCase {
    const char* text;
    const char* key;
    std::optional<std::string> expected;
};

// GoogleTest uses this to print a parameter. PrintToString escapes line ends and tabs, so they can
// be seen in the output.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << "text " << ::testing::PrintToString(std::string(c.text)) << " key " << c.key;
}

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParseTest, FindsTheValueOfTheKey) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(Settings::parse(c.text).find(c.key), c.expected);
}

// Rules the rows fix: a line splits at its first '=' only, so the MOUNTS value keeps its later
// ones; blanks around key and value go, as does the CR of a CRLF; keys ignore case; the last of
// two equal keys wins; a line without '=' or without a key is skipped.
const ParseCase parse_cases[] = {
    ParseCase{"PRINTER=/dev/lp0", "PRINTER", "/dev/lp0"},
    ParseCase{"  Printer \t=  /dev/lp0 \t", "PRINTER", "/dev/lp0"},
    ParseCase{"printer=x", "PrInTeR", "x"},
    ParseCase{"# PRINTER=x", "PRINTER", std::nullopt},
    ParseCase{"; PRINTER=x", "PRINTER", std::nullopt},
    ParseCase{"  # PRINTER=x", "PRINTER", std::nullopt},
    ParseCase{"\n\n  \nPRINTER=x\n\n", "PRINTER", "x"},
    ParseCase{"PRINTER\nCOLOUR=1", "PRINTER", std::nullopt},
    ParseCase{"PRINTER\nCOLOUR=1", "COLOUR", "1"},
    ParseCase{"MOUNTS=A:\\=/mnt/a;B:\\=/mnt/b", "MOUNTS", "A:\\=/mnt/a;B:\\=/mnt/b"},
    ParseCase{"PRINTER=x\r\nCOLOUR=1\r\n", "PRINTER", "x"},
    ParseCase{"PRINTER=x\r\nCOLOUR=1\r\n", "COLOUR", "1"},
    ParseCase{"PRINTER=\r\n", "PRINTER", ""},
    ParseCase{"PRINTER=first\nprinter=second", "PRINTER", "second"},
    ParseCase{"=orphan", "", std::nullopt},
    ParseCase{"COLOUR=1", "PRINTER", std::nullopt},
    ParseCase{"", "PRINTER", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Lines, SettingsParseTest, ::testing::ValuesIn(parse_cases));

TEST_F(SettingsTest, EnvironmentOverridesTheFileAtEachLookUp) {
    const Settings file = Settings::parse("COLOUR=1\nPRINTER=/dev/lp0");
    ::setenv("ZARN_COLOUR", "mono", 1);
    // `file` was parsed before the variable was set, so the override is read at look-up and not
    // stored in the object.
    EXPECT_EQ(file.get("colour"), "mono");  // the variable's name is upper case
    ::setenv("ZARN_COLOUR", "", 1);
    EXPECT_EQ(file.find("COLOUR"), "");  // set but empty still overrides
    ::unsetenv("ZARN_COLOUR");
    EXPECT_EQ(file.get("COLOUR"), "1");

    const Settings none;
    EXPECT_EQ(none.get("PRINTER", "fallback"), "fallback");
    ::setenv("ZARN_PRINTER", "/tmp/out", 1);
    // The variable also beats the caller's fallback, even when no settings text has the key.
    EXPECT_EQ(none.get("PRINTER", "fallback"), "/tmp/out");
}

TEST_F(SettingsTest, LoadsZarnIniOfTheDirectory) {
    const testing::TempSystem system;
    system.write_file("ZARN/Zarn.ini", "; installed\r\nPRINTER = LPT1.PRN\r\n");
    EXPECT_EQ(Settings::load(system.system_dir()).get("PRINTER"), "LPT1.PRN");
    EXPECT_EQ(Settings::load(system.system_dir() + "/").get("PRINTER"), "LPT1.PRN");

    // Exactly that name: another spelling is not the settings file.
    system.write_file("A/ZARN.INI", "PRINTER=x");
    EXPECT_EQ(Settings::load(system.drive_a()).find("PRINTER"), std::nullopt);
    // A directory that does not exist gives empty settings, not an error.
    EXPECT_EQ(Settings::load(system.root() + "/missing").find("PRINTER"), std::nullopt);
}

TEST_F(SettingsTest, AFileThatCannotBeReadGivesNoSettings) {
    const testing::TempSystem system;
    system.write_file("ZARN/Zarn.ini", "PRINTER=x");
    testing::FaultyHostIo faulty;
    const ScopedHostIo installed(faulty);
    // The file exists and only reading it fails, so this path differs from that of a missing file.
    faulty.fail(testing::HostOp::read, EIO);
    EXPECT_EQ(Settings::load(system.system_dir()).find("PRINTER"), std::nullopt);
}

TEST_F(SettingsTest, UseSettingsReplacesTheProcessSettings) {
    use_settings(Settings::parse("PRINTER=/tmp/lp"));
    EXPECT_EQ(settings().get("PRINTER"), "/tmp/lp");
    ::setenv("ZARN_PRINTER", "/tmp/other", 1);
    EXPECT_EQ(settings().get("PRINTER"), "/tmp/other");
}

TEST_F(SettingsTest, SystemDirectoryIsTheVariableElseTheStartingDirectory) {
    const std::string starting = std::filesystem::current_path().string();
    ::setenv("ZARN_SYSTEM_DIR", "/srv/zarn", 1);
    EXPECT_EQ(system_directory(), "/srv/zarn");
    ::setenv("ZARN_SYSTEM_DIR", "", 1);
    // Here an empty variable counts as unset, unlike in find, where a variable that is set but
    // empty overrides the file.
    EXPECT_EQ(system_directory(), starting);

    // A program that changes its directory keeps its system directory.
    const testing::TempSystem system;
    ::unsetenv("ZARN_SYSTEM_DIR");
    ASSERT_EQ(::chdir(system.root().c_str()), 0);
    // The result is kept and the old directory restored before the comparison, so a wrong result
    // does not leave later tests in the temporary folder.
    const std::string after_change = system_directory();
    ASSERT_EQ(::chdir(starting.c_str()), 0);
    EXPECT_EQ(after_change, starting);
}

}  // namespace
}  // namespace zarn::platform
