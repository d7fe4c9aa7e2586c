#pragma once
// The walk over the survey file: header pairs, their data lines, the
// end-of-block lines and the terminator header, each checked and reported,
// then the verdict and, when nothing at error level was found, the survey
// file's rename to its converted name.

#include <string_view>

namespace zarn::checker {

// Walks the named survey file and writes the whole report, closing the
// report file; renames the file when it passes (INFILENAME to ENDFILENAME),
// once the report file holds the verdict on the disk. When the report went
// to the screen alone, or the rename failed, the screen stays until a key is
// pressed.
// 0, or the code of a failed open of the file, which is then told in a
// message box and nothing is written.
int CHECKFILE(std::string_view DATAFILENAME);

// Tells in a message box that the survey file exists but cannot be read.
void tell_unreadable_survey(std::string_view file_name, int code);

}  // namespace zarn::checker
