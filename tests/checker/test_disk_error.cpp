// A report file that cannot be written and a survey file that cannot be
// read end the checker: the screen says which file failed and how, the
// code is shown in words until a key is pressed, and it is the exit code.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "checker/checker_globals.h"
#include "checker/report.h"
#include "checker/survey_file.h"
#include "platform/host_io.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/headless_screen.h"

namespace zarn::checker {
namespace {

using testing::FaultyHostIo;
using testing::HostOp;

class DiskErrorDeathTest : public CheckerTest {
protected:
    // The screen at the key wait of the code's message box.
    void expect_screen_tells(const std::string& what, const std::string& code_text) const {
        const std::string transcript = screen_.transcript();
        EXPECT_NE(transcript.find("     DISK FILE ACCESS ERROR: Program Aborted"),
                  std::string::npos)
            << transcript;
        EXPECT_NE(transcript.find("       Check Disk Space and File Integrity"), std::string::npos);
        EXPECT_NE(transcript.find(what), std::string::npos) << transcript;
        EXPECT_NE(transcript.find(code_text), std::string::npos) << transcript;
    }

    // A short report whose close fails as `arrange` makes the host fail.
    void expect_close_to_fail(void (*arrange)(FaultyHostIo&)) {
        report_to_file();
        const auto finish_report = [arrange] {
            FaultyHostIo host;
            arrange(host);
            const platform::ScopedHostIo installed(host);
            PRINTLINE("a short report");
            close_report_file();
        };
        EXPECT_EXIT(finish_report(), ::testing::ExitedWithCode(101), "");
        expect_screen_tells("     Writing C:\\ZARN\\CHECK.OUT failed", "Disk write error");
    }

    testing::HeadlessScreen screen_{system_, "<Enter>"};
};

// The buffer fills past the room on the disk: the write that empties it
// fails.
TEST_F(DiskErrorDeathTest, FullDiskWhileTheReportGrows) {
    report_to_file();
    const auto write_report = [] {
        FaultyHostIo host;
        host.fill_disk_after(1000);
        const platform::ScopedHostIo installed(host);
        for (int n = 0; n < 2000; ++n) PRINTLINE(std::string(78, 'x'));
    };
    EXPECT_EXIT(write_report(), ::testing::ExitedWithCode(101), "");
    expect_screen_tells("     Writing C:\\ZARN\\CHECK.OUT failed", "Disk write error");
    EXPECT_EQ(system_.read_file("ZARN/CHECK.OUT").size(), 1000u);
}

// What is still in the buffer goes out at the close: a full disk fails
// there, and so does a close that reports a failure.
TEST_F(DiskErrorDeathTest, FullDiskAtTheClose) {
    expect_close_to_fail([](FaultyHostIo& host) { host.fill_disk_after(10); });
}

TEST_F(DiskErrorDeathTest, FailedClose) {
    expect_close_to_fail([](FaultyHostIo& host) { host.fail(HostOp::close, EIO); });
}

TEST_F(DiskErrorDeathTest, ReadError) {
    open_survey(survey_text({clean_header(), clean_data()}));
    report_to_file();
    PRINTLINE("before the failure");
    const auto read_survey = [] {
        FaultyHostIo host;
        host.fail(HostOp::read, EIO);
        const platform::ScopedHostIo installed(host);
        HEADERREC header;
        GETHEADER(header);
    };
    EXPECT_EXIT(read_survey(), ::testing::ExitedWithCode(100), "");
    expect_screen_tells("     Reading C:\\ZARN\\SURVEY.OKU failed", "Disk read error");
    // The report file was closed with what it had.
    EXPECT_EQ(system_.read_file("ZARN/CHECK.OUT"), "before the failure\r\n");
}

}  // namespace
}  // namespace zarn::checker
