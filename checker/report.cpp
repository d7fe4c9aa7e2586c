/*
 * Sends each report line to the screen log, then to the report file, then to the printer, as the
 * TODSK and TOPRN switches say. Finding blocks are built from the same PRINTLINE calls, so they
 * follow the same path. The ruler, page counters and error flags live in the globals: CARET marks
 * the ruler first, and PRINTERRORMESS prints and resets it. A printer failure only switches the
 * printer off, while a report file failure ends the program through DISKERROR.
 */
#include "checker/report.h"

#include <cstdlib>

#include "checker/checker_globals.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "platform/dos_codes.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::checker {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr char form_feed = '\x0C';
constexpr std::string_view footer_indent = "                         Page ";
constexpr std::string_view line_number_indent = "                       ";

// Where the checker's messages pop up, and in what colours.
constexpr std::uint16_t message_column = 20;
constexpr std::uint16_t message_row = 15;
constexpr std::uint16_t message_foreground = 14;
constexpr std::uint16_t message_background = 4;
constexpr std::uint16_t message_width = 40;

// The prompt under the report, light grey on black as the report's lines.
constexpr std::uint16_t prompt_foreground = 7;
constexpr std::uint16_t prompt_background = 0;

constexpr std::string_view printer_failed_message =
    "Printer not ready: the report goes on without the printer.  ";

// The printer's bytes for one line: the footer of the full page first.
std::string printer_bytes(std::string_view line) {
    Globals& g = globals();
    std::string bytes;
    // LINEPOS is the page line about to be printed: 1 to 58 print directly, while 59 first ends
    // the page with footer and form feed and starts again at 1.
    if (g.LINEPOS > PAGELEN) {
        bytes.append(line_end);
        bytes.append(footer_indent);
        bytes.append(toolkit::INT_TO_STR(g.PAGENUM));
        bytes.push_back(form_feed);
        bytes.append(line_end);
        g.LINEPOS = 1;
        ++g.PAGENUM;
    }
    bytes.append(line);
    bytes.append(line_end);
    ++g.LINEPOS;
    return bytes;
}

}  // namespace

std::string line_number_line(std::int32_t line) {
    std::string text(line_number_indent);
    text += "Line ";
    text += toolkit::INT_TO_STR(line);
    return text;
}

std::string line_numbers_line(std::int32_t first, std::int32_t second) {
    std::string text(line_number_indent);
    text += "Lines ";
    text += toolkit::INT_TO_STR(first);
    text += " and ";
    text += toolkit::INT_TO_STR(second);
    return text;
}

void show_message(std::string_view message) {
    common::POPMESS(message_column, message_row, message_foreground, message_background, message,
                    message_width);
}

void PRINTLINE(std::string_view S) {
    const std::string_view line = S.substr(0, LINELEN);
    Globals& g = globals();
    // The screen gets the line first, so it is among those drawn if the file write below fails and
    // ends the program.
    g.SCREEN.add(line);
    if (g.TODSK) {
        if (const int written = g.FIL.write_line(line); written != dos::code::success) {
            DISKERROR(written, FileAccess::writing, g.FIL.name());
        }
    }
    if (g.TOPRN && dos::printer_write(printer_bytes(line)) != dos::code::success) {
        // No readiness test is made before printing: the first failure tells
        // the user once, and the screen and the file go on without a gap.
        g.TOPRN = false;
        g.SCREEN.draw();
        show_message(printer_failed_message);
    }
}

void PRINTERRORMESS(std::string_view MESSAGE1, std::string_view MESSAGE2,
                    std::string_view MESSAGE3) {
    // Each message is cut to its first 76 characters.
    const std::string_view first = MESSAGE1.substr(0, checked_columns);
    const std::string_view second = MESSAGE2.substr(0, checked_columns);
    const std::string_view third = MESSAGE3.substr(0, checked_columns);
    Globals& g = globals();
    g.DATAERROR = true;
    // An empty message counts as an error, and testing for it first keeps first[0] from being read
    // on an empty view.
    if (first.empty() || first[0] != 'W') g.FILEERROR = true;
    // Only the counter moves, which makes the next printed line start a new page: 53 stays, while
    // 54 becomes 59, past the limit of 58.
    if (g.LINEPOS + 5 > PAGELEN) g.LINEPOS += 5;
    PRINTLINE("");
    PRINTLINE(first);
    if (!second.empty()) PRINTLINE(second);
    if (!third.empty()) PRINTLINE(third);
    if (g.DBLMESS) PRINTLINE(g.HEADERLINE.HDRTEXT.view());
    PRINTLINE(g.GLOBALTEXT.view());
    PRINTLINE(g.CARETSTR.view());
    // The ruler is shared, so carets left in it would show in the next block.
    g.CARETSTR = CARETST;
}

void CARET(std::int32_t POSITION) {
    // Column 26 is index 25. The range test comes before the cast, which would turn position 0
    // into a huge index.
    if (POSITION < 1 || POSITION > static_cast<std::int32_t>(checked_columns)) return;
    globals().CARETSTR.set(static_cast<std::size_t>(POSITION - 1), '^');
}

void sync_report_file() {
    Globals& g = globals();
    // Without a report file, sync would return file_not_open and DISKERROR would end the program.
    if (!g.TODSK) return;
    if (const int synced = g.FIL.sync(); synced != dos::code::success) {
        DISKERROR(synced, FileAccess::writing, g.FIL.name());
    }
}

void close_report_file() {
    Globals& g = globals();
    if (!g.TODSK) return;
    // Cleared before the close, so that no later line is sent to the file whatever the close
    // returns.
    g.TODSK = false;
    if (const int closed = g.FIL.close(); closed != dos::code::success) {
        DISKERROR(closed, FileAccess::writing, g.FIL.name());
    }
}

void hold_report_screen() {
    globals().SCREEN.draw();
    toolkit::WRITEAT(1, bios::screen_rows, prompt_foreground, prompt_background, common::CONTINUE);
    toolkit::GETKEY();
}

void DISKERROR(int code, FileAccess access, std::string_view file_name) {
    const std::string what = access == FileAccess::reading ? "     Reading " : "     Writing ";
    // Kept lines are drawn first, since the text below bypasses the screen log and would otherwise
    // appear ahead of them.
    globals().SCREEN.draw();
    toolkit::write_console("\r\n\r\n");
    toolkit::write_console("     DISK FILE ACCESS ERROR: Program Aborted\r\n");
    toolkit::write_console("       Check Disk Space and File Integrity\r\n");
    toolkit::write_console(what + std::string(file_name) + " failed\r\n");
    toolkit::write_console("\r\n\r\n");
    Globals& g = globals();
    // Whatever the close gives, the program ends on the first failure.
    if (g.FIL.is_open()) g.FIL.close();
    g.TODSK = false;
    common::report_file_code(code);
    std::exit(code);
}

}  // namespace zarn::checker
