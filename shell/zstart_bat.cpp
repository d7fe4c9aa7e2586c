#include "shell/zstart_bat.h"

#include <initializer_list>
#include <string>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"

namespace zarn::shell {

namespace {

// The batch file lies in the system directory, the shell's current one.
constexpr std::string_view zstart_name = "ZSTART.BAT";

// Replaces the file with the lines, each ended by CR LF, whole: a write cut
// short leaves the old batch file as it was, never a part of the new one for
// Z to run. The shell does not test this write: a failure ends it with the
// run-time error report.
void write_lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    if (const int written = dos::write_whole_file(zstart_name, text);
        written != dos::code::success) {
        platform::runtime_error_end(written);
    }
}

}  // namespace

void write_zstart_for_report() { write_lines({"@ECHO OFF", "QUORVEL", "Z"}); }

void write_zstart_for_format(char drive_letter) {
    const std::string format_line = std::string("FORMAT ") + drive_letter + ":";
    write_lines({"@ECHO OFF", format_line, "Z"});
}

void write_zstart_for_exit() { write_lines({"CLS"}); }

}  // namespace zarn::shell
