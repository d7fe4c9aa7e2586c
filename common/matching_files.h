#pragma once
// Erasing the files of a directory that match a name pattern.

#include <string_view>

namespace zarn::common {

// Erases every file of the directory `dir` whose name matches `mask` (DOS
// wildcards, no directory part): read-only, hidden, system and archive files
// alike, never a directory or the volume label. A file found that cannot be
// erased (a read-only one) ends the program with the run-time error; a
// directory that cannot be searched has nothing to erase.
void DELETEMATCHINGFILES(std::string_view dir, std::string_view mask);

}  // namespace zarn::common
