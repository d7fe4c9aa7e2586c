#pragma once
// The names of the checker's files: the survey file as given, the name it
// gets once it has passed, and the report file beside it.

#include <optional>
#include <string>
#include <string_view>

namespace zarn::checker {

// Sets INFILENAME from the command line's first word (at most 255
// characters), PATH to its part up to its last "\", "/" or ":" as given
// (empty without one, so the files go to the current directory; a drive
// stays with them), and ENDFILENAME to PATH, its base name and ".edt".
void name_files(std::string_view survey_file);

// The report file's default name: the survey file's base name and ".OUT".
std::string default_report_name();

// Why a report file name the user typed cannot be taken: not one DOS name
// (a drive, a directory or a wildcard in it), the survey file itself, or
// the name the survey file gets once it has passed. None when it can.
std::optional<std::string> report_name_refusal(std::string_view name);

// Whether two names are the same file as DOS paths, case ignored.
bool same_file(std::string_view first, std::string_view second);

}  // namespace zarn::checker
