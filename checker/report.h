#pragma once
// The check report: every line goes to the screen and, as the user chose,
// to the report file and the printer, which keeps pages of PAGELEN lines
// with a numbered footer. A rule's finding is a finding block: its message
// lines, the checked line and a caret ruler whose "^" marks point at the
// columns concerned.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/survey_records.h"

namespace zarn::checker {

// Report lines on one printer page.
inline constexpr std::int32_t PAGELEN = 58;

// The caret ruler: column k holds the last digit of k, every tenth a full
// stop.
inline constexpr SETSTRING CARETST{
    "123456789.123456789.123456789.123456789.123456789.123456789.123456789.123456"};

// The separator line.
inline constexpr std::string_view LINEST =
    "---------------------------------------------------------------------------";

// "                       Line 12": the line-number line of one line.
std::string line_number_line(std::int32_t line);
// "                       Lines 3 and 9": that of a header pair.
std::string line_numbers_line(std::int32_t first, std::int32_t second);

// Outputs one report line (at most 255 characters are kept): on the screen,
// the screen scrolling at the bottom (drawn as the user can see it,
// screen_log.h); to the report file when TODSK (a
// failure there ends the program through DISKERROR); to the printer when
// TOPRN, a page's footer first when the page is full. A printer that
// cannot be written says so once, and the report goes on without it.
void PRINTLINE(std::string_view S);

// Outputs one finding block: an empty line, the message lines (each cut to
// 76 characters; MESSAGE2 and MESSAGE3 only when not empty), the first
// header's line while DBLMESS, the current line and the ruler, which is then
// reset. A MESSAGE1 that does not begin with "W" is an error (FILEERROR);
// every finding sets DATAERROR. A block that would begin within five lines
// of a printer page's end begins on the next page.
void PRINTERRORMESS(std::string_view MESSAGE1, std::string_view MESSAGE2,
                    std::string_view MESSAGE3);

// Marks column POSITION (1 to 76) of the working ruler; other positions
// are ignored.
void CARET(std::int32_t POSITION);

// Puts the report file's lines so far on the disk when the report goes to
// one; a failure ends the program through DISKERROR.
void sync_report_file();
// Closes the report file when the report goes to one; a failure of its
// last write or of the close ends the program through DISKERROR.
void close_report_file();

// Keeps the screen as the report left it until the user has read it:
// "Press ENTER to continue.  " on row 25 until a key is pressed.
void hold_report_screen();

enum class FileAccess { reading, writing };

// Ends the program on a failed read of the survey file or a failed write of
// the report file: says so on the screen (which file, reading or writing),
// closes the report file, shows the code's text until a key is pressed and
// ends with the code as exit code.
[[noreturn]] void DISKERROR(int code, FileAccess access, std::string_view file_name);

// Shows one of the checker's messages in its pop-up (yellow on red, from
// column 20 of row 15, scrolling through a field 40 wide) until a key is
// pressed.
void show_message(std::string_view message);

}  // namespace zarn::checker
