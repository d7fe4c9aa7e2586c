// The backup copy of the load-factor analysis action when the diskette
// cannot take the file.

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "shell/load_action.h"
#include "tests/shell/action_fixture.h"
#include "tests/shell/standin_runs.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/headless_screen.h"

namespace zarn::testing {
namespace {

class LoadBackupTest : public ShellActionTest {
protected:
    LoadBackupTest() {
        system_.write_file("ZARN/PROJ1/InpData/S1.LFA", "twelve bytes");
        install_standins(system_.system_dir(), {"load", "skarnel", "dastrel"});
    }

    ScopedVariable standin_log_{"ZARN_STANDIN_LOG", system_.host("standin.log")};
};

// A full diskette: the partial copy is erased, the message names the drive,
// and the analysis is not started.
TEST_F(LoadBackupTest, ShortCopyIsErasedAndNothingStarts) {
    // Picker, backup prompt (drive A as it stands), the message's key.
    HeadlessScreen screen(system_, "<Enter><Enter><Enter>");
    FaultyHostIo full_diskette;
    full_diskette.fill_disk_after(5);
    {
        platform::ScopedHostIo faulty(full_diskette);
        shell::DOLOAD(true);
    }
    EXPECT_NE(screen.transcript().find("There was an error writing drive A:."), std::string::npos);
    EXPECT_FALSE(system_.exists("A/S1.LFA"));
    EXPECT_TRUE(read_standin_runs(system_.host("standin.log")).empty());
}

// A short copy whose temporary cannot be erased leaves no file under the
// backup's name: the temporary stays, hidden, until the next backup to that
// diskette sweeps it away.
TEST_F(LoadBackupTest, ATemporaryThatCannotBeErasedGoesWithTheNextBackup) {
    {
        HeadlessScreen screen(system_, "<Enter><Enter><Enter>");
        FaultyHostIo full_diskette;
        full_diskette.fill_disk_after(5);
        full_diskette.fail(HostOp::unlink, EACCES);
        platform::ScopedHostIo faulty(full_diskette);
        shell::DOLOAD(true);
        EXPECT_NE(screen.transcript().find("There was an error writing drive A:."),
                  std::string::npos);
    }
    const std::vector<std::string> left = system_.names("A");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(dos::is_temporary_name(left.front())) << left.front();

    HeadlessScreen screen(system_, "<Enter><Enter>n<Enter>");
    shell::DOLOAD(true);
    EXPECT_EQ(system_.names("A"), std::vector<std::string>{"S1.LFA"});
    EXPECT_EQ(system_.read_file("A/S1.LFA"), "twelve bytes");
}

}  // namespace
}  // namespace zarn::testing
