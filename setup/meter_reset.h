#pragma once
// The seasonal-data directory of the current project, where the meter reset
// (and the year backup and restore) find a year's meter and recreation-use
// tables.

#include <string>

namespace zarn::setup {

// The current project's PROJDIR without surrounding blanks, then "\SeasData":
// "PROJ1\SeasData", or "\SeasData" (at the root of the current drive) when
// there is no current project.
std::string SEASPATH();

}  // namespace zarn::setup
