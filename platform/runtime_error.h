#pragma once
// The end of a program on a file error that it does not test: "Runtime error
// NNN" is written on the program's screen at the cursor, as DOS wrote it,
// "Press ENTER to continue.  " on the last row, and the screen is shown
// until a key is pressed (terminal_handover.h; a program that has no screen
// does not wait); the terminal is given back and the message printed there
// again (on standard error, with the program's name), so that it stays in
// the terminal's scroll-back; the program ends with NNN as its exit code,
// also when no key can come.

namespace zarn::platform {

[[noreturn]] void runtime_error_end(int code);

}  // namespace zarn::platform
