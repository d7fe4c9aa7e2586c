/*
 * Joins a project's trimmed directory and a data directory with a backslash.
 */
#include "common/project_paths.h"

#include "common/globals.h"
#include "toolkit/strings.h"

namespace zarn::common {

std::string project_path(const PROJINFO& project, std::string_view directory) {
    return toolkit::STRIP('B', ' ', project.PROJDIR) + "\\" + std::string(directory);
}

// Needs a bound record, as GLOBALS is dereferenced without a test.
std::string INPUTPATH() { return project_path(GLOBALS->CRNTPROJ(), INPUTDATADIR); }

std::string SEASPATH() { return project_path(GLOBALS->CRNTPROJ(), SEASONDATADIR); }

}  // namespace zarn::common
