#pragma once
// DOS path names, before any host directory is touched: drive letters,
// "\" or "/" separators, "." and "..", blanks at the end of a name, and the
// 8.3 rule of DOS names.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::dos {

// An absolute DOS path: a drive and the names below its root. The names keep
// the caller's spelling (a new file is created as written); comparisons are
// made on their upper-case form.
struct DosPath {
    char drive = 'C';                     // upper case
    std::vector<std::string> components;  // empty for the root

    std::string text() const;        // "C:\ZARN\PROJ1", "A:\" for a root
    std::string upper_text() const;  // the same in upper case
    bool operator==(const DosPath& other) const;  // ignoring case
};

// The letters a to z in upper case, every other byte unchanged.
std::string dos_upper(std::string_view text);

// A name as DOS stores it: blanks at the end of the base name and of the
// extension dropped, the base cut to 8 and the extension to 3 characters.
// "PROJ1   " becomes "PROJ1", "LONGFILENAME.TEXT" "LONGFILE.TEX".
std::string normalize_name(std::string_view name);

bool has_wildcards(std::string_view name);  // '*' or '?'

// The directory part of a path, as it is spelled: up to its last separator,
// or its drive ("A:"), or nothing for a name in the current directory.
std::string_view directory_part(std::string_view path);

// True when the name can stand in a DOS directory as it is: 1 to 8
// characters, optionally a dot and 1 to 3 more, of the characters DOS allows
// in names (wildcards not among them). Case is not looked at.
bool is_valid_dos_name(std::string_view name);

// Parses `text` into an absolute path. A path without a drive is on
// `current_drive`; a path that does not begin with a separator continues the
// current directory of its drive, taken from `current_directories`
// (indexed 'A'..'Z' - 'A', each an absolute DOS path). ".." never climbs
// above the drive's root. Wildcards are kept (find takes them; single-file
// operations refuse them). The result is 0, 15 for a drive that is not a
// letter, or 3 for a name with characters DOS does not allow.
int parse_dos_path(std::string_view text, char current_drive,
                   const std::vector<DosPath>& current_directories, DosPath& out);

}  // namespace zarn::dos
