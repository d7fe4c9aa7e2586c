// The current project's data directories.

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/project_paths.h"
#include "common/utils.h"

namespace zarn::common {
namespace {

// Stores three project directories in turn in the bound record and checks that the paths built
// from it drop the blanks at both ends.
TEST(ProjectPaths, TheProjectDirectoryWithoutItsBlanks) {
    const struct {
        const char* projdir;
        const char* input;
        const char* seasonal;
    } cases[] = {
        {"PROJ1   ", "PROJ1\\InpData", "PROJ1\\SeasData"},
        {"  LAKE ", "LAKE\\InpData", "LAKE\\SeasData"},
        // No current project: the root of the current drive.
        {"", "\\InpData", "\\SeasData"},
    };
    OwnedGlobals record;
    GLOBALS = record.view();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projdir);
        PROJINFO project;
        project.PROJDIR = c.projdir;
        GLOBALS->set_CRNTPROJ(project);
        EXPECT_EQ(INPUTPATH(), c.input);
        EXPECT_EQ(SEASPATH(), c.seasonal);
        // The expected name is cut from the input path at its first backslash: 5 characters,
        // PROJ1, for the first case and none for the empty directory, which leaves \LoadData.
        EXPECT_EQ(project_path(project, LOADDATADIR),
                  std::string(c.input, std::string(c.input).find('\\')) + "\\LoadData");
    }
    // GLOBALS must not outlive the local record it views.
    GLOBALS.reset();
}

}  // namespace
}  // namespace zarn::common
