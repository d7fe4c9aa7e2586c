#pragma once
// Directory search as DOS functions 4Eh and 4Fh gave it: a pattern with
// wildcards, an attribute mask, and the names as DOS shows them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::dos {

struct FoundEntry {
    std::string name;            // upper case 8.3: "PROJINFO.DBF", "INPDATA"
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
    std::uint16_t time = 0;      // DOS packed: hour << 11 | minute << 5 | second / 2
    std::uint16_t date = 0;      // DOS packed: (year - 1980) << 9 | month << 5 | day
};

// DOS wildcard matching of a name against a pattern, case ignored. Both are
// laid into the 8 + 3 fields of a directory entry, blank-filled; "*" fills
// the rest of its field with "?"; "?" matches any character or the blank
// filling, so "*.*" matches a name without extension and "A?" matches "A".
bool wildcard_matches(std::string_view pattern, std::string_view name);

// The name as DOS shows it: upper case; empty when the host name is not a
// DOS name at all (longer than 8.3, a second dot, a blank, a leading dot ...).
std::string dos_name_of_host(std::string_view host_name);

class DirectorySearch {
public:
    // Finds the first entry of `pattern` (a DOS path whose last name may hold
    // wildcards) whose hidden, system and directory bits all lie in `mask`.
    // The suite's temporary files (dos::is_temporary_name) count as hidden.
    // Ordinary files are always candidates; volume labels are never found.
    // 0; 18 when nothing matches; 3 when the directory is missing.
    int first(std::string_view pattern, std::uint8_t mask, FoundEntry& out);
    // The next entry: 0, or 18 when there is none.
    int next(FoundEntry& out);

private:
    std::vector<FoundEntry> found_;
    std::size_t next_index_ = 0;
};

}  // namespace zarn::dos
