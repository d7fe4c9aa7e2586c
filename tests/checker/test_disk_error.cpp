// A report file that cannot be written and a survey file that cannot be
// read end the checker: the screen says which file failed and how, the
// code is shown in words until a key is pressed, and it is the exit code.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "checker/checker_globals.h"
#include "checker/file_names.h"
#include "checker/file_walk.h"
#include "checker/report.h"
#include "checker/report_file.h"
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

// A clean survey file whose report, of many header pairs, is longer than
// the report file's buffer: it is written at a full buffer and at the end.
const std::string long_clean_survey = [] {
    std::vector<std::string> lines;
    for (int pair = 0; pair < 100; ++pair) {
        for (const std::string& line :
             {clean_header(), clean_data(), std::string("99999"), clean_weekend_header(),
              with(clean_data(), {{9, "2"}}), std::string("99999")}) {
            lines.push_back(line);
        }
    }
    lines.emplace_back("-1111");
    return survey_text(lines);
}();

// The report of a file that passes is whole on the disk before the file
// takes its converted name: a failure of any write or sync of it up to then
// ends the program with the survey file under its own name. What is written
// after the rename (the printer's last footer line, in the file at the
// close) may still fail, and is reported alike, but the rename stands.
class ReportBeforeRenameDeathTest : public CheckerTest {
protected:
    ReportBeforeRenameDeathTest() { system_.write_file("ZARN/SURVEY.OKU", long_clean_survey); }

    void start_check(bool to_printer) {
        make_fresh_globals();
        name_files(survey_path);
        report_to_file();
        if (to_printer) report_to_printer();
    }

    // The calls of the check that fails nowhere, the files then put back.
    FaultyHostIo counted_check(bool to_printer) {
        start_check(to_printer);
        FaultyHostIo host;
        {
            const platform::ScopedHostIo installed(host);
            EXPECT_EQ(CHECKFILE(survey_path), 0);
        }
        EXPECT_TRUE(system_.exists("ZARN/SURVEY.edt"));
        std::filesystem::rename(system_.host("ZARN/SURVEY.edt"), system_.host("ZARN/SURVEY.OKU"));
        full_report_ = system_.read_file("ZARN/CHECK.OUT");
        return host;
    }

    // Checks the file with the host failing as `arrange` makes it, in a
    // child that ends with CHECKFILE's result or DISKERROR's code.
    void expect_check_to_end(bool to_printer, const std::function<void(FaultyHostIo&)>& arrange,
                             int exit_code, bool renamed) {
        screen_.type("\r");  // for DISKERROR's message, in the child
        const auto check = [&] {
            start_check(to_printer);
            FaultyHostIo host;
            arrange(host);
            const platform::ScopedHostIo installed(host);
            std::exit(CHECKFILE(survey_path));
        };
        EXPECT_EXIT(check(), ::testing::ExitedWithCode(exit_code), "");
        EXPECT_EQ(system_.exists("ZARN/SURVEY.edt"), renamed);
        EXPECT_EQ(system_.exists("ZARN/SURVEY.OKU"), !renamed);
        if (renamed) {
            EXPECT_EQ(system_.read_file("ZARN/SURVEY.edt"), long_clean_survey);
            std::filesystem::rename(system_.host("ZARN/SURVEY.edt"),
                                    system_.host("ZARN/SURVEY.OKU"));
        }
        screen_.record().keys.clear();
    }

    std::string full_report_;
};

TEST_F(ReportBeforeRenameDeathTest, EveryFailureUpToTheRenameKeepsTheName) {
    const FaultyHostIo counted = counted_check(false);
    ASSERT_GT(full_report_.size(), ReportFile::buffer_size);
    ASSERT_GE(counted.calls(HostOp::write), 2);
    for (const HostOp op : {HostOp::write, HostOp::sync}) {
        for (int nth = 1; nth <= counted.calls(op); ++nth) {
            SCOPED_TRACE(std::string(op == HostOp::write ? "write " : "sync ") +
                         std::to_string(nth));
            expect_check_to_end(
                false, [op, nth](FaultyHostIo& host) { host.fail(op, EIO, nth); }, 101, false);
        }
    }
    const std::size_t size = full_report_.size();
    for (const std::size_t room : {std::size_t{0}, size / 2, size - 1}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        expect_check_to_end(
            false, [room](FaultyHostIo& host) { host.fill_disk_after(room); }, 101, false);
    }
    // Room for the whole report, and no more: it passes.
    expect_check_to_end(
        false, [size](FaultyHostIo& host) { host.fill_disk_after(size); }, 0, true);
    EXPECT_EQ(system_.read_file("ZARN/CHECK.OUT"), full_report_);
}

TEST_F(ReportBeforeRenameDeathTest, TheFooterLineAfterTheRenameMayFailOnItsOwn) {
    const FaultyHostIo counted = counted_check(true);
    const int last_write = counted.calls(HostOp::write);
    expect_check_to_end(
        true, [last_write](FaultyHostIo& host) { host.fail(HostOp::write, EIO, last_write); }, 101,
        true);
    // The report up to the verdict was on the disk before the rename.
    EXPECT_TRUE(full_report_.ends_with("    No Errors Found\r\n\r\n"));
    EXPECT_EQ(system_.read_file("ZARN/CHECK.OUT"), full_report_.substr(0, full_report_.size() - 2));
}

}  // namespace
}  // namespace zarn::checker
