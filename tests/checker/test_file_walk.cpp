// The walk over a survey file, as one table of small files: the report's
// lines, and whether the file was renamed to its converted name.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "checker/checker_globals.h"
#include "checker/file_names.h"
#include "checker/file_walk.h"
#include "platform/host_io.h"
#include "platform/video.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::checker {
namespace {

using Lines = std::vector<std::string>;

// The constants from here to the tests are built when the program starts, in the order they stand
// in; one that uses another, as holiday_summary uses weekday_summary, has to come after it.
const std::string separator(75, '-');

// The left side is taken by value, so a chain of + grows its own copy and the shared constants it
// starts from stay as they are.
Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Lines weekday_summary = clean_header_summary();
const Lines weekend_summary = clean_weekend_header_summary();
// A Holiday header's summary differs from the weekday one in a single line. Index 5 is the season
// line, the sixth, counting the empty line at the top; a line added to the summary before it would
// move this index.
const Lines holiday_summary = [] {
    Lines lines = weekday_summary;
    lines[5] = "      Season: Holiday  Code: 5   Weekday  Code: 1";
    return lines;
}();

// The marks are columns counted from 1, as in the messages, so column 9 sets index 8. Nothing
// checks the range: each mark must lie between 1 and the length of CARETST. The text is a copy, so
// CARETST itself keeps its value.
std::string ruler(const std::vector<int>& marks) {
    std::string text(CARETST.view());
    for (const int k : marks) text[static_cast<std::size_t>(k - 1)] = '^';
    return text;
}

// A finding block and the lines after it.
Lines block(const std::string& message, const std::string& line, const std::vector<int>& marks) {
    return {"", message, line, ruler(marks)};
}
// This goes once after all the blocks of one survey line, not after each block: the five findings
// of an empty header share one such line.
Lines line_end(int number) { return {"                       Line " + std::to_string(number)}; }

// What an empty line read as a header gives, as line `number`.
Lines empty_header(int number) {
    // An empty line is echoed in the report as 76 blanks. The findings are compared in the order
    // they are reported, which is not quite column order: column 20 comes before column 19. The
    // percentage is one finding with two marks, under columns 17 and 18.
    const std::string blanks(76, ' ');
    return Lines{"",
                 separator,
                 "         Project Name: " + std::string(20, ' '),
                 "           Area Name: " + std::string(25, ' '),
                 "        Project WULK: 0      Area WULK: 0",
                 "      Season: Invalid  Code:     Invalid  Code: 0",
                 "Survey Date: 0/0/0   Percent of Weekday Traffic: 0%",
                 "Meter Type: Invalid  Code:    Traffic Crossing Meter:  -Way  Code:  "} +
           block("ERROR: Invalid Weekday-Weekend Code (Col. 9)", blanks, {9}) +
           block("ERROR: Invalid Season Code (Col. 10)", blanks, {10}) +
           block("ERROR: Percent of Weekday Traffic (Col. 17-18) is Missing or coded 0", blanks,
                 {17, 18}) +
           block("ERROR: Invalid Code for Direction(s) of Traffic Across Meter (Col. 20)", blanks,
                 {20}) +
           block("ERROR: Invalid Code for Meter Type (Col. 19)", blanks, {19}) + line_end(number) +
           Lines{separator};
}

// The verdict is the last thing in a plain report. Walks takes from its second line whether the
// file should have been renamed, so the wording here and there must agree.
const Lines passed = {"", "    No Errors Found"};
const Lines fatal = {"", "    Fatal Error Found: file not converted"};

const std::string H = clean_header();
const std::string W = clean_weekend_header();
const std::string D = clean_data();
// Column 9 has to match the header above the data line: this one fits under the weekend header,
// while the plain data line there gives the "differs from Header" error.
const std::string WD = with(clean_data(), {{9, "2"}});
// This line ends a block and the next one ends the survey; whatever follows the terminator is not
// read, not even garbage.
const std::string E = "99999";
const std::string T = "-1111";
// Column 14 above five gives only a warning and the file still passes; the letter in column 12 of
// the next constant is an error and keeps the file from being converted.
const std::string six_axles = with(clean_data(), {{14, "6"}});
const std::string letter = with(clean_data(), {{12, "X"}});

class FileWalkTest : public CheckerTest {
protected:
    // Every test starts with the survey file named and the report going to the file. A test that
    // calls make_fresh_globals must do both again.
    FileWalkTest() {
        name_files(survey_path);
        report_to_file();
    }

    // CHECKFILE is expected to return 0 for a file with fatal errors too, so the verdict can only
    // be read from the report lines returned here.
    Lines walk(const std::string& bytes) {
        system_.write_file("ZARN/SURVEY.OKU", bytes);
        EXPECT_EQ(CHECKFILE(globals().INFILENAME), 0);
        return report_lines(system_.read_file("ZARN/CHECK.OUT"));
    }

    bool renamed() const { return system_.exists("ZARN/SURVEY.edt"); }
};

TEST_F(FileWalkTest, Walks) {
    const std::string blanks(76, ' ');
    const struct {
        const char* name;
        std::string bytes;
        Lines report;
    } cases[] = {
        {"empty file", "", passed},
        {"only Ctrl-Z", "\x1A", passed},
        {"only a terminator", survey_text({T}), passed},
        {"a pair and the terminator", survey_text({H, D, D, E, W, WD, E, T}),
         weekday_summary + weekend_summary + passed},
        {"a weekday block, then the end: no weekend block needed", survey_text({H, D, E}),
         weekday_summary + passed},
        {"the terminator in the second header's place", survey_text({H, D, E, T}),
         weekday_summary + passed},
        {"nothing after the terminator is read", survey_text({T, "garbage", "-1111"}), passed},
        {"a pair, then the end: an empty header one past the last line",
         survey_text({H, D, E, W, WD, E}),
         weekday_summary + weekend_summary + empty_header(7) + fatal},
        {"a Holiday block, then the end",
         survey_text({with(H, {{10, "5"}}), with(D, {{10, "5"}}), E}),
         holiday_summary + empty_header(4) + fatal},
        {"a header as the last line", survey_text({H}), weekday_summary + fatal},
        {"data lines to the end without an end-of-block line", survey_text({H, D, letter}),
         weekday_summary + block("ERROR: Invalid Characters (Non-numeric) in Data", letter, {12}) +
             line_end(3) + Lines{separator} + fatal},
        {"a Holiday header, then a weekday header as a new first header",
         survey_text({with(H, {{10, "5"}}), with(D, {{10, "5"}}), E, H, D, E}),
         holiday_summary + weekday_summary + passed},
        {"warnings alone pass", survey_text({H, six_axles, E, T}),
         weekday_summary +
             block("WARNING: Number of Axles (Col. 14) is greater than five", six_axles, {14}) +
             line_end(2) + Lines{separator} + passed},
        {"line numbers count every line; the second block is checked under its header",
         survey_text({H, D, E, W, WD, D, E, T}),
         weekday_summary + weekend_summary +
             block("ERROR: Weekday/Weekend code differs from Header (Col. 9)", D, {9}) +
             line_end(6) + Lines{separator} + fatal},
        {"a pair finding between the headers", survey_text({H, E, H, E, T}),
         weekday_summary + Lines(weekday_summary.begin(), weekday_summary.end() - 1) +
             Lines{"", "ERROR: One Weekday/Weekend Code (Col. 9) differs between Headers", H, H,
                   ruler({9}), "                       Lines 1 and 3", separator} +
             fatal},
        {"lone line feeds end lines too", H + "\n" + D + "\n" + E + "\n" + T + "\n",
         weekday_summary + passed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh globals and no converted file: one left by an earlier case that
        // passed would make the next rename be refused. Removing a file that isn't there is no
        // error, so the first case needs no exception.
        make_fresh_globals();
        name_files(survey_path);
        report_to_file();
        std::filesystem::remove(system_.host("ZARN/SURVEY.edt"));
        EXPECT_EQ(walk(c.bytes), c.report);
        const bool passes = c.report.back() == "    No Errors Found";
        EXPECT_EQ(renamed(), passes);
        // Just one of the two names may exist after the check, and a renamed file must hold the
        // same bytes as before.
        EXPECT_EQ(system_.exists("ZARN/SURVEY.OKU"), !passes);
        if (passes) {
            EXPECT_EQ(system_.read_file("ZARN/SURVEY.edt"), c.bytes);
        }
    }
}

TEST_F(FileWalkTest, FortyThousandLines) {
    std::string bytes = H + "\r\n";
    for (int line = 2; line < 40000; ++line) bytes += D + "\r\n";
    bytes += survey_text({letter, E, T});
    const Lines report = walk(bytes);
    EXPECT_EQ(report, weekday_summary +
                          block("ERROR: Invalid Characters (Non-numeric) in Data", letter, {12}) +
                          line_end(40000) + Lines{separator} + fatal);
}

// The printer's last page ends with its footer; the report file then ends
// with the verdict and one empty line.
TEST_F(FileWalkTest, TheLastPageEndsWithItsFooter) {
    report_to_printer();
    const Lines report = walk(survey_text({H, D, E, T}));
    EXPECT_EQ(report, weekday_summary + passed + Lines{""});
    std::string printed;
    for (const std::string& line : weekday_summary + passed) printed += line + "\r\n";
    // The footer is set off by an empty line and followed by the form feed that ends the page; two
    // more line ends come after it.
    printed += "\r\n" + std::string(25, ' ') + "Page 1\x0C\r\n\r\n";
    EXPECT_EQ(printer_output(), printed);
}

// The older file's name differs in case from the converted name, and still it blocks the rename.
// Both files must survive, and the refusal must beep.
TEST_F(FileWalkTest, RenameNeverReplaces) {
    system_.write_file("ZARN/survey.EDT", "an older file");
    // The key has to be waiting before the walk starts, since CHECKFILE does not return until it
    // has read one.
    screen_.type("\r");  // under the line that says so
    EXPECT_EQ(walk(survey_text({H, D, E, T})),
              weekday_summary + passed +
                  Lines{"    File not renamed: C:\\ZARN\\SURVEY.edt already exists"});
    EXPECT_EQ(system_.read_file("ZARN/survey.EDT"), "an older file");
    EXPECT_TRUE(system_.exists("ZARN/SURVEY.OKU"));
    EXPECT_GE(screen_.record().beeps, 1);
}

TEST_F(FileWalkTest, ARenameThatFailsGivesItsReason) {
    // Only the rename fails, so the report is still written in full, and EIO appears in it as
    // "Drive not ready". The host is declared before the object that installs it and therefore
    // outlives it.
    testing::FaultyHostIo host;
    host.fail(testing::HostOp::rename, EIO);
    const platform::ScopedHostIo installed(host);
    screen_.type("\r");
    EXPECT_EQ(walk(survey_text({H, D, E, T})),
              weekday_summary + passed +
                  Lines{"    File not renamed: C:\\ZARN\\SURVEY.edt (Drive not ready)"});
    EXPECT_TRUE(system_.exists("ZARN/SURVEY.OKU"));
}

// The report on the screen alone, and the line of a rename that failed,
// would vanish with the program: the screen then stays, the prompt under
// the report's last lines, until a key is pressed. A report that also went
// to a file or the printer ends without a wait.
TEST_F(FileWalkTest, TheScreenStaysWhenTheLastLinesWouldBeLost) {
    const std::string clean = survey_text({H, D, E, T});
    const std::string not_renamed = "    File not renamed: C:\\ZARN\\SURVEY.edt already exists";
    // With both to_file and to_printer false the report is on the screen alone. converted_exists
    // puts an older file under the converted name, so that the rename is refused.
    const struct {
        const char* name;
        std::string bytes;
        bool to_file;
        bool to_printer;
        bool converted_exists;
        std::vector<std::string> last_lines;  // on the screen at the wait; none: no wait
    } cases[] = {
        {"on the screen alone", clean, false, false, false, {"    No Errors Found"}},
        {"on the screen alone, an error found",
         survey_text({H, letter, E, T}),
         false,
         false,
         false,
         {"    Fatal Error Found: file not converted"}},
        {"to a file", clean, true, false, false, {}},
        {"to the printer", clean, false, true, false, {}},
        {"to a file and the printer", clean, true, true, false, {}},
        {"to a file, the rename refused",
         clean,
         true,
         false,
         true,
         {"    No Errors Found", not_renamed}},
        {"to the printer, the rename refused",
         clean,
         false,
         true,
         true,
         {"    No Errors Found", not_renamed, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make_fresh_globals();
        name_files(survey_path);
        if (c.to_file) report_to_file();
        if (c.to_printer) report_to_printer();
        std::filesystem::remove(system_.host("ZARN/SURVEY.edt"));
        if (c.converted_exists) system_.write_file("ZARN/SURVEY.edt", "an older file");
        system_.write_file("ZARN/SURVEY.OKU", c.bytes);
        const bool waits = !c.last_lines.empty();
        // A key is typed only for a case that should wait; an unread one would stay for the cases
        // after it and could hide a wait there.
        if (waits) screen_.type("\r");
        // The record runs on through all the cases, so the reads of this one are the difference:
        // exactly one, or none.
        const int keys_before = screen_.record().key_reads;
        EXPECT_EQ(CHECKFILE(globals().INFILENAME), 0);
        EXPECT_EQ(screen_.record().key_reads - keys_before, waits ? 1 : 0);
        if (!waits) continue;
        EXPECT_TRUE(screen_.row_text(25).starts_with("Press ENTER to continue.   "))
            << screen_.row_text(25);
        // The report's last lines stand right above the cursor's row.
        const int cursor_row = bios::video().cursor_row() + 1;
        // Rows count from 1 here. With the cursor in row 12 and two expected lines, rows 10 and 11
        // are compared.
        const int first = cursor_row - static_cast<int>(c.last_lines.size());
        for (std::size_t i = 0; i < c.last_lines.size(); ++i) {
            const std::string row = screen_.row_text(first + static_cast<int>(i));
            // The blanks that pad the row are cut off. In a row of blanks nothing is found, and
            // npos + 1 wraps to 0, which gives the empty string the last case expects.
            EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), c.last_lines[i]);
        }
    }
}

// A survey file whose converted name differs only in case is never renamed
// onto itself.
TEST_F(FileWalkTest, NoRenameOntoItself) {
    // The fixture has already named the usual survey file, so the globals are made anew before
    // this name is set. Neither a "not renamed" line nor a beep may follow: keeping the name is no
    // failure here.
    make_fresh_globals();
    name_files("C:\\ZARN\\SURVEY.EDT");
    report_to_file();
    system_.write_file("ZARN/SURVEY.EDT", survey_text({H, D, E, T}));
    EXPECT_EQ(CHECKFILE(globals().INFILENAME), 0);
    EXPECT_EQ(report_lines(system_.read_file("ZARN/CHECK.OUT")), weekday_summary + passed);
    EXPECT_TRUE(system_.exists("ZARN/SURVEY.EDT"));
    EXPECT_EQ(screen_.record().beeps, 0);
}

}  // namespace
}  // namespace zarn::checker
