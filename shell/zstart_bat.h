#pragma once
// "ZSTART.BAT", the hand-off batch file in the system directory that the start
// command runs after the shell has ended.

#include <string_view>

namespace zarn::shell {

// The three forms the shell writes (lines ended by CR LF, any earlier content
// replaced). A write error ends the program with the run-time error report.
void write_zstart_for_report();                 // "@ECHO OFF", "QUORVEL", "Z"
void write_zstart_for_format(char drive_letter);  // "@ECHO OFF", "FORMAT A:", "Z"
void write_zstart_for_exit();                   // "CLS"

}  // namespace zarn::shell
