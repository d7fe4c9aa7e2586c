#pragma once
// The current project's data directories, as paths relative to the system
// directory: "PROJ1\InpData", "PROJ1\SeasData".

#include <string>
#include <string_view>

#include "common/utils.h"

namespace zarn::common {

// The project's PROJDIR without surrounding blanks, "\", then `directory`
// (INPUTDATADIR, SEASONDATADIR ...). Without a project (PROJDIR empty) the
// path starts at the root of the current drive: "\SeasData".
std::string project_path(const PROJINFO& project, std::string_view directory);

// The input directory and the seasonal-data directory of the current project
// of the bound shared record (GLOBALS).
std::string INPUTPATH();
std::string SEASPATH();

}  // namespace zarn::common
