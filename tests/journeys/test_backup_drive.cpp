// The backup drive of the load-factor analysis, typed over: the first key
// replaces the offered drive A.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/journeys/shell_journey.h"

namespace zarn::testing {
namespace {

class BackupDriveJourney : public ShellJourney {
protected:
    BackupDriveJourney() { system_.write_file("ZARN/PROJ1/InpData/S1.LFA", "load factors"); }
};

TEST_F(BackupDriveJourney, TypingBSendsTheCopyToB) {
    for (const char* typed : {"b", "B"}) {
        SCOPED_TRACE(typed);
        // Data Analysis, Analyze LFA file, the picker's file, the backup
        // drive, no detailed report, back, Exit.
        ASSERT_EQ(run_zarn(std::string("21<Enter>") + typed + "<Enter>n<Enter><Esc>7"), 0)
            << transcript();
        EXPECT_EQ(system_.read_file("B/S1.LFA"), "load factors");
        EXPECT_FALSE(system_.exists("A/S1.LFA"));
        std::filesystem::remove(system_.host("B/S1.LFA"));
    }
}

}  // namespace
}  // namespace zarn::testing
