#pragma once
// The file picker over the current project's input directory: the merge
// program picks its survey files with it, the survey schedule report its
// survey time file.

#include <string>
#include <string_view>

namespace zarn::common {

// What SELECTFILE gives when the user left the picker with Esc: the one
// character Esc (27).
inline constexpr std::string_view SELECTFILE_ESCAPED = "\x1b";

// Lets the user pick a file matching `mask` ("*.DAY") in the input
// directory of the shared record's current project (common::GLOBALS): the
// current directory, "\", PROJDIR exactly as the record holds it (blank-
// filled to its width as a table stores it; the DOS paths drop the blanks),
// "\InpData\". Without a record the project directory is empty. The user
// cannot move to another directory or type a name. The result is the
// chosen file's path with that directory in front, SELECTFILE_ESCAPED after
// Esc, or the empty string when nothing was chosen (a missing directory, a
// directory without a matching file).
std::string SELECTFILE(std::string_view mask);

}  // namespace zarn::common
