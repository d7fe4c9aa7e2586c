#pragma once
// The result-code reporters: each turns a code into one message box and
// returns once the user has pressed a key on it. A code of 0 shows nothing
// and reads no key, so callers pass every result on without testing it.
//
// The box has its top-left corner at column 10, row 10, white on black in
// frame style 1, whatever the program's colours.

#include <cstdint>
#include <string>

namespace zarn::common {

// The operating system's error codes; an unknown one is shown with its number.
void REPORTDOSERROR(std::int16_t ERRORCODE);
// The run time's input, output, device and fatal error codes.
void REPORTRUNERROR(std::int16_t ERRORCODE);
// The text REPORTDOSERROR (codes below 100) or REPORTRUNERROR (100 and up)
// shows for a code, for a caller that puts the reason in a line of its own.
std::string result_code_text(std::int16_t ERRORCODE);
// The code of a file operation (platform/dos_codes.h) in its reporter's box:
// REPORTDOSERROR below 100, REPORTRUNERROR from 100 on.
void report_file_code(int code);
// Every code the table engine returns: 1 to 99 go to REPORTDOSERROR, 100 to
// 499 to REPORTRUNERROR, the rest are the engine's own.
void REPORTTABRIXERROR(std::int16_t ERRORCODE);

}  // namespace zarn::common
