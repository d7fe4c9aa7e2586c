// The drive prompts the shell and the file-maintenance program share: the
// one-letter drive field, the "Drive: " question and the diskette-drive test.

#include <gtest/gtest.h>

#include <string>

#include "common/drive_prompt.h"
#include "platform/presenter.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/read_field.h"

namespace zarn::common {
namespace {

using testing::HeadlessScreen;
using testing::TempSystem;

// The field is typed over from its start, whatever the reader's settings
// were, and the settings are given back afterwards.
TEST(DriveEntry, TheFirstPrintableKeyReplacesTheOfferedLetter) {
    const TempSystem system;
    const struct {
        const char* script;
        bool upper;
        const char* entry;
        int ended_by;
    } cases[] = {
        {"b<Enter>", true, "B", platform::key::enter},
        {"b<Enter>", false, "b", platform::key::enter},
        {"<Enter>", true, "A", platform::key::enter},
        // A second character finds the field full.
        {"bc<Enter>", true, "B", platform::key::enter},
        {"<Del>b<Enter>", true, "B", platform::key::enter},
        {"<Del><Enter>", true, "", platform::key::enter},
        {"b<Esc>", true, "A", platform::key::escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        for (const bool begin_at_start : {false, true}) {
            toolkit::RTTT.INSERT = true;
            toolkit::RTTT.BEGCURSOR = begin_at_start;
            HeadlessScreen screen(system, c.script);
            EXPECT_EQ(read_drive_entry(20, 15, "Backup to disk in drive ", 1, "A", c.upper),
                      c.entry);
            EXPECT_EQ(toolkit::R_CHAR, c.ended_by);
            EXPECT_NE(screen.transcript().find("Backup to disk in drive "), std::string::npos);
            EXPECT_TRUE(toolkit::RTTT.INSERT);
            EXPECT_EQ(toolkit::RTTT.BEGCURSOR, begin_at_start);
        }
    }
    toolkit::RTTT = toolkit::ReadSettings{};
}

TEST(DrivePrompt, AsksUntilALetterFromAToF) {
    const TempSystem system;
    const struct {
        const char* script;
        bool accepted;
        char drive;
    } cases[] = {
        {"a<Enter>", true, 'A'},
        {"F<Enter>", true, 'F'},
        {"e<Enter>", true, 'E'},
        // Asked again with the entry as it was left, which the next letter
        // types over.
        {"g<Enter>c<Enter>", true, 'C'},
        {"1<Enter>b<Enter>", true, 'B'},
        {"g<Enter><Ctrl-Y>c<Enter>", true, 'C'},
        // An empty entry (the blank it starts with) is no letter.
        {"<Enter>d<Enter>", true, 'D'},
        {"<Del><Enter>d<Enter>", true, 'D'},
        {"<Esc>", false, '?'},
        {"z<Enter><Esc>", false, '?'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessScreen screen(system, c.script);
        char drive = '?';
        EXPECT_EQ(GETDRIVE(drive), c.accepted);
        EXPECT_EQ(drive, c.drive);
        // Framed: the prompt one column in from column 20, on row 14.
        EXPECT_NE(screen.transcript().find("\n" + std::string(19, ' ') + "\u2502Drive: "),
                  std::string::npos);
    }
}

TEST(DrivePrompt, AskedAtAnotherPlace) {
    const TempSystem system;
    HeadlessScreen screen(system, "b<Enter>");
    char drive = '?';
    EXPECT_TRUE(ask_drive_letter(28, 15, drive));
    EXPECT_EQ(drive, 'B');
    EXPECT_NE(screen.transcript().find("\n" + std::string(27, ' ') + "\u2502Drive: "),
              std::string::npos);
}

TEST(FloppyDrive, OnlyAAndBInEitherCase) {
    for (const char letter : std::string("aAbB")) {
        SCOPED_TRACE(letter);
        EXPECT_TRUE(FLOPPYDRIVE(letter));
    }
    for (const char letter : std::string("cCDfz1 :")) {
        SCOPED_TRACE(letter);
        EXPECT_FALSE(FLOPPYDRIVE(letter));
    }
}

}  // namespace
}  // namespace zarn::common
