// The load-factor analysis action's backup copy and the diskette format
// action, through whole shell runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/journeys/shell_journey.h"

namespace zarn::testing {
namespace {

class LoadJourney : public ShellJourney {
protected:
    // Upper case on the disk, found through the picker's "*.lfa".
    LoadJourney() { system_.write_file("ZARN/PROJ1/InpData/S1.LFA", "load factors"); }
};

TEST_F(LoadJourney, AnalysisFileIsBackedUpToTheNamedDrive) {
    const struct {
        const char* name;
        const char* drive_keys;  // typed into the backup prompt, which holds "A"
        const char* host_copy;
    } cases[] = {
        {"default drive A", "<Enter>", "A/S1.LFA"},
        {"drive b, typed in lower case", "<Del>b<Enter>", "B/S1.LFA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(system_.host("standin.log"));
        const std::string script = std::string("21<Enter>") + c.drive_keys + "n<Enter><Esc>7";
        ASSERT_EQ(run_zarn(script), 0) << transcript();
        EXPECT_NE(transcript().find("Backup to disk in drive "), std::string::npos);
        ASSERT_TRUE(system_.exists(c.host_copy));
        EXPECT_EQ(system_.read_file(c.host_copy), "load factors");
        const auto got = runs();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].program, "load");
        EXPECT_EQ(got[0].arguments.front(), "PROJ1\\InpData\\S1.LFA");
    }
}

// Only drives of the installation are written; a letter that names none gets
// the copy-failure message, and nothing is started.
TEST_F(LoadJourney, UnmappedBackupDriveGetsTheCopyFailureMessage) {
    ASSERT_EQ(run_zarn("21<Enter><Del>q<Enter><Enter><Esc>7"), 0) << transcript();
    EXPECT_NE(transcript().find("There was an error writing drive Q:."), std::string::npos);
    EXPECT_TRUE(runs().empty());
    EXPECT_FALSE(system_.exists("A/S1.LFA"));
}

TEST_F(LoadJourney, EscInThePickerOrThePromptStartsNothing) {
    for (const char* script : {"21<Esc><Esc>7", "14<Esc><Esc>7", "21<Enter><Esc><Esc>7"}) {
        SCOPED_TRACE(script);
        ASSERT_EQ(run_zarn(script), 0) << transcript();
        EXPECT_TRUE(runs().empty());
        EXPECT_FALSE(system_.exists("A/S1.LFA"));
    }
}

class FormatJourney : public ShellJourney {};

TEST_F(FormatJourney, FloppyDriveIsHandedToTheFormatterThroughTheBatchFile) {
    const struct {
        const char* drive_keys;
        const char* format_line;
    } cases[] = {
        {"a<Enter>", "FORMAT A:"},
        {"B<Enter>", "FORMAT B:"},
        // Not a drive letter: asked again with the entry as it was left.
        {"x<Enter><Del>a<Enter>", "FORMAT A:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive_keys);
        std::filesystem::remove(system_.host("transcript.txt"));
        ASSERT_EQ(run_zarn(std::string("64") + c.drive_keys + "y<Enter>"), 0) << transcript();
        EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"),
                  std::string("@ECHO OFF\r\n") + c.format_line + "\r\nZ\r\n");
        const std::string letter(1, c.format_line[7]);
        EXPECT_NE(transcript().find("Note: you must use High-density disk for this"),
                  std::string::npos);
        EXPECT_NE(transcript().find("Are you sure you want to format the disk in drive " + letter),
                  std::string::npos);
    }
}

TEST_F(FormatJourney, HardDiskOrNoFormatWritesNoBatchFile) {
    const struct {
        const char* name;
        const char* script;
        const char* message;  // on the screen before the menu comes back
    } cases[] = {
        {"hard disk", "64d<Enter><Enter><Esc>7", "Alert: Hard disk format not allowed."},
        {"answered no", "64a<Enter>n<Enter><Esc>7", "Are you sure you want to format"},
        {"Esc at the drive prompt", "64<Esc><Esc>7", "Drive: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(system_.host("transcript.txt"));
        ASSERT_EQ(run_zarn(c.script), 0) << transcript();
        EXPECT_NE(transcript().find(c.message), std::string::npos);
        EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");  // left by Exit
    }
}

}  // namespace
}  // namespace zarn::testing
