// Haldrun's work on a picked survey time file, in-process on the headless
// screen: the echo as it scrolls up the screen, the report on the printer,
// and the file erased only once the printer has the report, kept whenever a
// step fails or a record found no place in the report.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_io.h"
#include "schedule/timereport.h"
#include "tests/schedule/report_of.h"
#include "tests/schedule/time_file_builder.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/headless_screen.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::schedule {
namespace {

using testing::closing;
using testing::header_record;
using testing::opening;
using testing::report_of;
using testing::time_record;

constexpr const char* time_file = "C:\\ZARN\\PROJ1\\InpData\\WEEK19.TME";
constexpr const char* host_time_file = "ZARN/PROJ1/InpData/WEEK19.TME";
constexpr const char* project = "Lake Orrin";
constexpr testing::Date monday_4 = {5, 4, 2026};

class TimeReport : public ::testing::Test {
protected:
    TimeReport() { system_.make_directory("ZARN/PROJ1/InpData"); }

    std::string printed() const {
        return system_.exists("printer.out") ? system_.read_file("printer.out") : "";
    }

    // Row `row` of the screen without its trailing blanks.
    std::string row(int row) const {
        std::string text = screen_->row_text(row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // The keys the next key waits take, on a screen blank again.
    void type_keys(std::string_view script) {
        screen_.reset();
        screen_.emplace(system_, script);
    }

    testing::TempSystem system_;
    std::optional<testing::HeadlessScreen> screen_{std::in_place, system_, ""};
    testing::ScopedVariable printer_{"ZARN_PRINTER", system_.host("printer.out")};
};

TEST_F(TimeReport, AHeaderOnlyFilePrintsItsHeadingsAndIsErased) {
    const std::string bytes = header_record("North Shore", "2026");
    system_.write_file(host_time_file, bytes);

    EXPECT_EQ(TIMEREPORT(time_file, project), 0);

    EXPECT_EQ(printed(), report_of(bytes, project, time_file));
    EXPECT_FALSE(system_.exists(host_time_file));
    const std::vector<std::string> shown = {"Reading....", "Survey Year: 2026", "Printing...",
                                            "Deleting file C:\\ZARN\\PROJ1\\InpData\\WEEK19.TME",
                                            ""};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(row(static_cast<int>(i) + 1), shown[i]);
}

TEST_F(TimeReport, TheEchoScrollsUpTheScreen) {
    std::string bytes = header_record("North Shore", "2026");
    for (int i = 0; i < 20; ++i) {
        const std::string name = "Interviewer " + std::to_string(i + 1);
        bytes += time_record(opening(name, monday_4, {8, 0}));
        bytes += time_record(closing(name, monday_4, {9, static_cast<std::int16_t>(i)}, 0, 1));
    }
    system_.write_file(host_time_file, bytes);

    EXPECT_EQ(TIMEREPORT(time_file, project), 0);

    // 43 lines and "Deleting ..." scrolled up: the last line end leaves the
    // cursor on a blank bottom row.
    EXPECT_EQ(row(25), "");
    EXPECT_EQ(row(24), "Deleting file C:\\ZARN\\PROJ1\\InpData\\WEEK19.TME");
    EXPECT_EQ(row(23), "Printing...");
    EXPECT_EQ(row(22), "Stop:  Interviewer 20    5- 4   0  1  9:19   9:20");
    EXPECT_EQ(row(21), "Start: Interviewer 20    5- 4   0  0  8:00   8:01");
    EXPECT_EQ(row(1), "Start: Interviewer 10    5- 4   0  0  8:00   8:01");
    EXPECT_EQ(printed(), report_of(bytes, project, time_file));
    EXPECT_FALSE(system_.exists(host_time_file));
}

// A record not in the report, a cut-short last record among them, keeps
// the file; after the report a message says so and waits for a key, and
// the screen comes back as the echo left it.
TEST_F(TimeReport, AFileWithARecordNotReportedIsKept) {
    const std::string two =
        header_record("North Shore", "2026") + time_record(opening("Ann Berg", monday_4, {8, 0}));
    struct Case {
        const char* name;
        std::string bytes;
        std::string marked;  // the echo of the record not reported
        const char* message;
        int kept_row;  // where the echo's last line stands
    };
    const Case cases[] = {
        {"a month 13",
         two + time_record(opening("Bo Lind", {13, 1, 2026}, {8, 0})) +
             time_record(closing("Bo Lind", {13, 1, 2026}, {9, 0}, 0, 0)),
         "Stop:  Bo Lind   13- 1   0  0  9:00   9:01   (not reported)",
         "2 records of WEEK19.TME are not in the report, so the file is kept.", 7},
        {"a cut tail", two + std::string(37, '\x03'), "Incomplete record  (not reported)",
         "1 record of WEEK19.TME is not in the report, so the file is kept.", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system_.write_file(host_time_file, c.bytes);
        system_.write_file("printer.out", "");
        type_keys("<Enter>");

        EXPECT_EQ(TIMEREPORT(time_file, project), 0);

        EXPECT_EQ(printed(), report_of(c.bytes, project, time_file));
        EXPECT_EQ(system_.read_file(host_time_file), c.bytes);
        const std::string waited = screen_->transcript();
        EXPECT_NE(waited.find("║ " + std::string(c.message)), std::string::npos) << waited;
        EXPECT_NE(waited.find(c.marked), std::string::npos) << waited;
        EXPECT_EQ(row(c.kept_row), "Keeping file C:\\ZARN\\PROJ1\\InpData\\WEEK19.TME");
    }
}

// Each failing step leaves the file as it was; only the erase follows the
// print, so only its failure comes after the report.
TEST_F(TimeReport, AFailedStepKeepsTheFile) {
    const std::string bytes = header_record("North Shore", "2026") +
                              time_record(opening("Ann Berg", monday_4, {8, 0})) +
                              time_record(closing("Ann Berg", monday_4, {9, 0}, 1, 2));
    struct Case {
        const char* name;
        testing::HostOp op;
        int error;
        int nth;  // which call of op from the start fails
        int code;
        bool printed;
    };
    const Case cases[] = {
        {"the open", testing::HostOp::open, EACCES, 1, 5, false},
        {"the read", testing::HostOp::read, EIO, 1, 100, false},
        {"the printer's open", testing::HostOp::open, EACCES, 2, 160, false},
        {"the printer's write", testing::HostOp::write, ENOSPC, 1, 160, false},
        {"the erase", testing::HostOp::unlink, EACCES, 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system_.write_file(host_time_file, bytes);
        system_.write_file("printer.out", "");
        int code = 0;
        {
            testing::FaultyHostIo faulty;
            faulty.fail(c.op, c.error, c.nth);
            platform::ScopedHostIo installed(faulty);
            code = TIMEREPORT(time_file, project);
        }
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(system_.read_file(host_time_file), bytes);
        if (c.printed) {
            EXPECT_EQ(printed(), report_of(bytes, project, time_file));
        } else {
            EXPECT_EQ(printed(), "");
        }
    }
}

TEST_F(TimeReport, AFileWithoutAWholeRecordIsAShortReadAndKept) {
    for (const std::size_t size : {0, 56}) {
        SCOPED_TRACE(size);
        const std::string bytes(size, '\0');
        system_.write_file(host_time_file, bytes);
        EXPECT_EQ(TIMEREPORT(time_file, project), 100);
        EXPECT_EQ(system_.read_file(host_time_file), bytes);
        EXPECT_EQ(printed(), "");
    }
}

}  // namespace
}  // namespace zarn::schedule
