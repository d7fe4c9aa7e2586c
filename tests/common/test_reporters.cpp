// The result-code reporters through the headless presenter: which codes
// reach which reporter, the text each box shows, and one key per box.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/reporters.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/keyboard.h"

namespace zarn::common {
namespace {

using testing::HeadlessScreen;
using testing::TempSystem;

using Reporter = void (*)(std::int16_t);

// Runs the result-code reporters over tables of codes and checks the box each one draws, or that
// it draws none. Each table row goes through the fixture's run, which calls the reporter on a
// fresh screen while an idle hook copies the box during the key wait. Afterwards run compares that
// copy, the transcript's blocks and the next unread key with the expected text. The idle hook is
// state shared by the whole process, so it is set just before the call and cleared just after it.
// The last test asks for the texts alone, without a screen.
struct Case {
    const char* reporter_name;
    Reporter reporter;
    std::int16_t code;
    std::optional<std::string> text;  // none: no box
};

// Names the case in a failure trace, as in REPORTDOSERROR(7); gtest would otherwise print the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.reporter_name << "(" << c.code << ")";
}

// The blocks of a transcript, each the lines after its "--- " header.
std::vector<std::vector<std::string>> blocks_of(const std::string& transcript) {
    std::vector<std::vector<std::string>> blocks;
    std::istringstream lines(transcript);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so dashes
        // further in do not open a block.
        if (line.rfind("--- ", 0) == 0) {
            blocks.emplace_back();
        } else if (!blocks.empty()) {
            // Lines ahead of the first header belong to no block and are dropped: "a", "--- k",
            // "b", "c" gives one block of "b" and "c".
            blocks.back().push_back(line);
        }
    }
    return blocks;
}

// What the screen held while the reporter waited for its key.
struct Seen {
    // Stays 0 when the idle hook never ran, which is how a case without a box is recognised.
    int waits = 0;
    std::string row10;
    std::string row11;
    std::string row12;
    // No cell has the attribute -1, so a hook that never ran cannot pass for a colour.
    int attribute = -1;
};

class Reporters : public ::testing::Test {
protected:
    // A hook left behind would run in the next test's key waits and refer to locals of run that no
    // longer exist.
    void TearDown() override { toolkit::ASSIGN_IDLE_HOOK({}); }

    // Runs the case over the script "xy" and checks that it took one key for
    // a box and none without one.
    void run(const Case& c) {
        SCOPED_TRACE(::testing::PrintToString(c));
        TempSystem system;
        // Two different keys are scripted so that the next unread one tells how many the reporter
        // took: x means none, y means one.
        HeadlessScreen screen(system, "xy");
        Seen seen;
        // The rows have to be copied during the wait, because the reporter takes its box away
        // before it returns.
        toolkit::ASSIGN_IDLE_HOOK([&] {
            ++seen.waits;
            seen.row10 = screen.row_text(10);
            seen.row11 = screen.row_text(11);
            seen.row12 = screen.row_text(12);
            seen.attribute = screen.attribute_at(11, 11);
        });
        c.reporter(c.code);
        toolkit::ASSIGN_IDLE_HOOK({});
        // Taken before the GETKEY calls below, so that their own waits are not counted among the
        // reporter's blocks.
        const std::vector<std::vector<std::string>> blocks = blocks_of(screen.transcript());
        // The box is gone once the key has been pressed.
        EXPECT_EQ(screen.row_text(11), std::string(80, ' '));

        if (!c.text) {
            EXPECT_EQ(seen.waits, 0);
            EXPECT_TRUE(blocks.empty());
            EXPECT_EQ(toolkit::GETKEY(), 'x');
            return;
        }
        EXPECT_EQ(seen.waits, 1);
        // A failure here leaves run before blocks[0] is touched; the caller's loop still goes on
        // to the next case.
        ASSERT_EQ(blocks.size(), 1u);
        const std::string& text = *c.text;
        // The box fills 80 columns as 9 blanks, a side, the text, a side and the rest. "File not
        // found" has 14 characters, so its right side is in column 25 and 80 - 11 - 14 = 55 blanks
        // follow.
        const std::size_t width = text.size();
        // Column 10, rows 10 to 12, frame style 1 (single lines), the text
        // from column 11 of row 11, white on black.
        EXPECT_EQ(seen.row10, std::string(9, ' ') + "\xDA" + std::string(width, '\xC4') + "\xBF" +
                                  std::string(80 - 11 - width, ' '));
        EXPECT_EQ(seen.row11,
                  std::string(9, ' ') + "\xB3" + text + "\xB3" + std::string(80 - 11 - width, ' '));
        EXPECT_EQ(seen.row12, std::string(9, ' ') + "\xC0" + std::string(width, '\xC4') + "\xD9" +
                                  std::string(80 - 11 - width, ' '));
        EXPECT_EQ(seen.attribute, 0x0F);
        ASSERT_GE(blocks[0].size(), 11u);
        // Index 10 is screen row 11, since blocks_of dropped the header. The transcript writes the
        // frame as "│" and ends the line there, where row_text gives the byte B3 and pads to 80
        // columns.
        EXPECT_EQ(blocks[0][10], std::string(9, ' ') + "│" + text + "│");
        // Exactly one key was taken.
        EXPECT_EQ(toolkit::GETKEY(), 'y');
    }
};

// The codes sit on both sides of each range's edge: 99 and 100, 499 and 500. Negative codes other
// than -1 get the engine's wording, not the operating system's, and the two 16-bit extremes must
// be printed with their sign and all digits.
TEST_F(Reporters, TabrixCodesGoToTheirReporterInOrder) {
    const Reporter tabrix = REPORTTABRIXERROR;
    const std::vector<Case> cases{
        {"REPORTTABRIXERROR", tabrix, 0, std::nullopt},
        {"REPORTTABRIXERROR", tabrix, -1, "Operation failed"},
        // 1 to 99: the operating system's codes.
        {"REPORTTABRIXERROR", tabrix, 1, "Unexpected DOS error number 1"},
        {"REPORTTABRIXERROR", tabrix, 2, "File not found"},
        {"REPORTTABRIXERROR", tabrix, 18, "No more files"},
        {"REPORTTABRIXERROR", tabrix, 33, "Unexpected DOS error number 33"},
        {"REPORTTABRIXERROR", tabrix, 99, "Unexpected DOS error number 99"},
        // 100 to 499: the run time's.
        {"REPORTTABRIXERROR", tabrix, 100, "Disk read error"},
        {"REPORTTABRIXERROR", tabrix, 150, "Disk is write-protected"},
        {"REPORTTABRIXERROR", tabrix, 207, "Invalid floating point operation"},
        {"REPORTTABRIXERROR", tabrix, 499, "Unknown runtime error number 499"},
        // The engine's own.
        {"REPORTTABRIXERROR", tabrix, 500, "Unknown Tabrix error number 500"},
        {"REPORTTABRIXERROR", tabrix, 501, "Invalid operation"},
        {"REPORTTABRIXERROR", tabrix, 516, "File corrupt of not .dbt"},
        {"REPORTTABRIXERROR", tabrix, 526, "Record number out of range"},
        {"REPORTTABRIXERROR", tabrix, 527, "Unknown Tabrix error number 527"},
        {"REPORTTABRIXERROR", tabrix, 539, "Unknown Tabrix error number 539"},
        {"REPORTTABRIXERROR", tabrix, 540, "File or record locked"},
        {"REPORTTABRIXERROR", tabrix, 544, "# records bytes locked by self"},
        {"REPORTTABRIXERROR", tabrix, 546, "file or record not locked"},
        {"REPORTTABRIXERROR", tabrix, 547, "Unknown Tabrix error number 547"},
        {"REPORTTABRIXERROR", tabrix, 548, "Unknown Tabrix error number 548"},
        {"REPORTTABRIXERROR", tabrix, -2, "Unknown Tabrix error number -2"},
        {"REPORTTABRIXERROR", tabrix, -5, "Unknown Tabrix error number -5"},
        {"REPORTTABRIXERROR", tabrix, 32767, "Unknown Tabrix error number 32767"},
        {"REPORTTABRIXERROR", tabrix, -32768, "Unknown Tabrix error number -32768"},
    };
    for (const Case& c : cases) run(c);
}

// Called directly, a reporter does not pass a code on to another table: 100 is unknown to the DOS
// one and 2 to the run time's, though REPORTTABRIXERROR finds a text for both. Zero still shows no
// box.
TEST_F(Reporters, DosAndRuntimeReportersShowTheirOwnTablesOnly) {
    const Reporter dos = REPORTDOSERROR;
    const Reporter runtime = REPORTRUNERROR;
    const std::vector<Case> cases{
        {"REPORTDOSERROR", dos, 0, std::nullopt},
        {"REPORTDOSERROR", dos, 1, "Unexpected DOS error number 1"},
        {"REPORTDOSERROR", dos, 7, "Unexpected DOS error number 7"},
        {"REPORTDOSERROR", dos, 16, "Can't remove current directory"},
        {"REPORTDOSERROR", dos, 17, "Can't rename across drives"},
        {"REPORTDOSERROR", dos, 19, "Unexpected DOS error number 19"},
        {"REPORTDOSERROR", dos, -3, "Unexpected DOS error number -3"},
        {"REPORTDOSERROR", dos, 100, "Unexpected DOS error number 100"},
        {"REPORTRUNERROR", runtime, 0, std::nullopt},
        {"REPORTRUNERROR", runtime, 101, "Disk write error"},
        {"REPORTRUNERROR", runtime, 107, "Unknown runtime error number 107"},
        {"REPORTRUNERROR", runtime, 155, "Bad drive request structure length"},
        {"REPORTRUNERROR", runtime, 2, "Unknown runtime error number 2"},
        {"REPORTRUNERROR", runtime, 501, "Unknown runtime error number 501"},
    };
    for (const Case& c : cases) run(c);
}

// The text a reporter would show, for a line of the caller's own.
TEST(ResultCodeText, TheDosTextsBelow100TheRunTimesFrom100) {
    EXPECT_EQ(result_code_text(5), "Access denied");
    EXPECT_EQ(result_code_text(19), "Unexpected DOS error number 19");
    // Negative codes count as below 100 here and get the DOS wording, unlike in REPORTTABRIXERROR,
    // which words -5 as an engine code.
    EXPECT_EQ(result_code_text(-3), "Unexpected DOS error number -3");
    EXPECT_EQ(result_code_text(100), "Disk read error");
    EXPECT_EQ(result_code_text(107), "Unknown runtime error number 107");
}

}  // namespace
}  // namespace zarn::common
