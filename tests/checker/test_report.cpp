// The report as it reaches the report file and the printer, byte for byte:
// pages and footers, finding blocks and their rulers, the screen, and a
// printer that cannot be written.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "checker/checker_globals.h"
#include "checker/report.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"
#include "tests/support/headless_screen.h"

namespace zarn::checker {
namespace {

const std::string crlf = "\r\n";

std::string footer(int page) {
    return crlf + std::string(25, ' ') + "Page " + std::to_string(page) + "\x0C" + crlf;
}

std::string numbered(int n) { return "report line " + std::to_string(n); }

// A screen row's 80 characters.
std::string as_row(std::string text) {
    text.resize(80, ' ');
    return text;
}

// The line being checked, and the first header of its pair.
const std::string checked = with(std::string(76, ' '), {{1, "12345678 12"}});
const std::string first_header = clean_header() + "  long header";

class ReportTest : public CheckerTest {
protected:
    ReportTest() {
        globals().GLOBALTEXT.assign(checked);
        globals().HEADERLINE.HDRTEXT.assign(first_header);
        report_to_file();
        report_to_printer();
    }
};

TEST_F(ReportTest, PagesOf58LinesWithTheirFooter) {
    std::string lines;
    for (int n = 1; n <= 59; ++n) {
        PRINTLINE(numbered(n));
        lines += numbered(n) + crlf;
    }
    std::string printed;
    for (int n = 1; n <= 58; ++n) printed += numbered(n) + crlf;
    printed += footer(1) + numbered(59) + crlf;
    EXPECT_EQ(printer_output(), printed);
    EXPECT_EQ(report_file(), lines);
    EXPECT_EQ(globals().PAGENUM, 2);
    EXPECT_EQ(globals().LINEPOS, 2);
}

// A block that would begin within five lines of the page's end begins on
// the next page; one with six lines left begins there, and a seven-line
// block then runs over the page end.
TEST_F(ReportTest, FindingBlocksNearThePageEnd) {
    Globals& g = globals();
    g.LINEPOS = 54;
    CARET(9);
    PRINTERRORMESS("ERROR: one", "", "");
    const std::string ruler9 =
        "12345678^.123456789.123456789.123456789.123456789.123456789."
        "123456789.123456";
    const std::string block1 = crlf + "ERROR: one" + crlf + checked + crlf + ruler9 + crlf;
    EXPECT_EQ(printer_output(), footer(1) + block1);
    EXPECT_EQ(g.LINEPOS, 5);

    g.LINEPOS = 53;
    g.DBLMESS = true;
    CARET(9);
    PRINTERRORMESS("ERROR: two", "second", "third");
    const std::string block2_head = crlf + "ERROR: two" + crlf + "second" + crlf + "third" + crlf +
                                    first_header + crlf + checked + crlf;
    EXPECT_EQ(printer_output(), footer(1) + block1 + block2_head + footer(2) + ruler9 + crlf);
    EXPECT_EQ(report_file(), block1 + block2_head + ruler9 + crlf);
}

TEST_F(ReportTest, BlockLines) {
    Globals& g = globals();
    const std::string eighty = "ERROR: " + std::string(73, 'x');
    CARET(1);
    CARET(76);
    CARET(1);  // marked twice, shown once
    CARET(0);  // outside the ruler: ignored
    CARET(77);
    CARET(-5);
    CARET(100000);
    PRINTERRORMESS(eighty, "", "third only");
    CARET(20);
    PRINTERRORMESS("WARNING: " + std::string(80, 'w'), eighty, "");

    std::string ruler_ends(CARETST.view());
    ruler_ends[0] = '^';
    ruler_ends[75] = '^';
    std::string ruler20(CARETST.view());
    ruler20[19] = '^';
    EXPECT_EQ(report_file(), crlf + eighty.substr(0, 76) + crlf + "third only" + crlf + checked +
                                 crlf + ruler_ends + crlf + crlf +
                                 "WARNING: " + std::string(67, 'w') + crlf + eighty.substr(0, 76) +
                                 crlf + checked + crlf + ruler20 + crlf);
    EXPECT_EQ(g.CARETSTR, CARETST);
}

TEST_F(ReportTest, WarningsAreNoErrors) {
    Globals& g = globals();
    CARET(14);
    PRINTERRORMESS("WARNING: Number of Axles (Col. 14) is greater than five", "", "");
    EXPECT_TRUE(g.DATAERROR);
    EXPECT_FALSE(g.FILEERROR);
    CARET(9);
    PRINTERRORMESS("ERROR: Weekday/Weekend code differs from Header (Col. 9)", "", "");
    EXPECT_TRUE(g.FILEERROR);
}

TEST_F(ReportTest, SharedLines) {
    EXPECT_EQ(line_number_line(7), "                       Line 7");
    EXPECT_EQ(line_numbers_line(3, 40000), "                       Lines 3 and 40000");
    EXPECT_EQ(LINEST, std::string(75, '-'));
    EXPECT_EQ(CARETST.view(),
              "123456789.123456789.123456789.123456789.123456789.123456789.123456789.123456");
}

// The screen scrolls: after 30 lines the rows show the last 24 of them, the
// cursor waiting on the empty last row, as every line drawn would have left
// them.
TEST_F(ReportTest, TheScreenScrolls) {
    for (int n = 1; n <= 30; ++n) PRINTLINE(numbered(n));
    globals().SCREEN.draw();
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(screen_.row_text(row), as_row(numbered(row + 6))) << row;
    }
    EXPECT_EQ(screen_.row_text(25), std::string(80, ' '));
}

// The terminal shows the video memory only at key waits; while the report
// grows it is shown now and then, never more than once in 50 ms.
TEST_F(ReportTest, TheScreenIsShownNowAndThen) {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= 2000; ++n) PRINTLINE(numbered(n));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int most = 1 + static_cast<int>(elapsed / std::chrono::milliseconds(50));
    EXPECT_GE(screen_.record().shows, 1);
    EXPECT_LE(screen_.record().shows, most);
}

class PrinterNotReadyTest : public CheckerTest {};

// The first failed write tells the user once, in a pop-up; the report goes
// on, on the screen and in the file, without the printer.
TEST_F(PrinterNotReadyTest, OneMessageAndTheWholeReportFile) {
    testing::ScopedVariable no_printer("ZARN_PRINTER", system_.host("no-such-port/lpt1"));
    testing::HeadlessScreen screen(system_, "<Enter>");
    report_to_file();
    report_to_printer();
    std::string lines;
    for (int n = 1; n <= 70; ++n) {
        PRINTLINE(numbered(n));
        lines += numbered(n) + crlf;
    }
    EXPECT_FALSE(globals().TOPRN);
    EXPECT_EQ(report_file(), lines);
    const std::string transcript = screen.transcript();
    EXPECT_NE(transcript.find("Printer not ready: the report goes on"), std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("--- ", transcript.find("--- ") + 1), std::string::npos)
        << "one key wait only";
}

}  // namespace
}  // namespace zarn::checker
