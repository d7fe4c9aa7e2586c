#pragma once
// The selected survey file pairs: each entry a path without extension
// (drive, directories and name); entries 1 to the count are used.

#include <array>
#include <string>

namespace zarn::merge {

inline constexpr int MAXFILES = 10;

using FILELIST = std::array<std::string, MAXFILES>;

}  // namespace zarn::merge
