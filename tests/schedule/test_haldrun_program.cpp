// Haldrun as a whole program, started the way the shell starts it: the
// location of a shared record made here, on the headless presenter, a
// survey time file in the current project's input directory. What it did
// shows in its exit code, the printer's bytes and the file left or gone.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/shared_record.h"
#include "tests/schedule/report_of.h"
#include "tests/schedule/time_file_builder.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/shared_record_run.h"

namespace zarn::schedule {
namespace {

using testing::closing;
using testing::header_record;
using testing::location_words;
using testing::opening;
using testing::report_of;
using testing::time_record;
using testing::Words;

constexpr const char* host_time_file = "ZARN/PROJ1/InpData/WEEK19.TME";
// The picker's path: the project directory blank-filled as the table holds it.
constexpr const char* picked_file = "C:\\ZARN\\PROJ1   \\InpData\\WEEK19.TME";
// The project's name as the shell's record holds it, blank-filled.
constexpr const char* project_name = "Lake Orrin          ";
constexpr testing::Date monday_4 = {5, 4, 2026};

class HaldrunProgram : public testing::SharedRecordProgram {
protected:
    HaldrunProgram()
        : SharedRecordProgram(HALDRUN_PATH, "haldrun", "printer.out",
                              testing::project_one("PROJ1   ", project_name)) {
        system_.make_directory("ZARN/PROJ1");
        system_.make_directory("ZARN/PROJ1/InpData");
    }

    int run_from_shell(const std::string& script) { return run(location(), script); }

    std::string printed() const {
        return system_.exists("printer.out") ? system_.read_file("printer.out") : "";
    }

    // The first record gives the year only; the next header the site.
    const std::string week_ = header_record("", "2026") + header_record("North Shore", "") +
                              time_record(opening("Ann Berg", monday_4, {8, 5})) +
                              time_record(closing("Ann Berg", monday_4, {12, 30}, 2, 1));
};

TEST_F(HaldrunProgram, APickedFileIsPrintedAndErased) {
    system_.write_file(host_time_file, week_);

    ASSERT_EQ(run_from_shell("<Enter>"), 0) << program_.transcript();

    EXPECT_EQ(screens(), 1);
    EXPECT_NE(program_.transcript().find("WEEK19.TME"), std::string::npos);
    const std::string report = report_of(week_, project_name, picked_file);
    EXPECT_NE(
        report.find("Project: Lake Orrin                 Site: North Shore      File Name: WEEK19"),
        std::string::npos);
    EXPECT_EQ(printed(), report);
    EXPECT_FALSE(system_.exists(host_time_file));
}

TEST_F(HaldrunProgram, EscInThePickerPrintsAndErasesNothing) {
    system_.write_file(host_time_file, week_);
    ASSERT_EQ(run_from_shell("<Esc>"), 0) << program_.transcript();
    EXPECT_EQ(screens(), 1);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(system_.read_file(host_time_file), week_);
}

TEST_F(HaldrunProgram, WithoutTheShellsRecordItEndsAtOnce) {
    system_.write_file(host_time_file, week_);
    auto unchecked = common::SharedRecord::create();
    ASSERT_TRUE(unchecked);
    const Words good = location();
    const Words cases[] = {
        {},         {good[0]},          {"", ""},
        {"x", "y"}, {good[0], "65536"}, location_words(unchecked->location_text())};
    for (const Words& words : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        EXPECT_EQ(run(words, "<Enter>"), 0);
        EXPECT_EQ(screens(), 0);
        EXPECT_EQ(program_.beeps(), 0);
        EXPECT_EQ(printed(), "");
        EXPECT_EQ(system_.read_file(host_time_file), week_);
    }
}

TEST_F(HaldrunProgram, APrinterInAMissingDirectoryEndsWith160AndKeepsTheFile) {
    system_.write_file(host_time_file, week_);
    const testing::ScopedVariable printer("ZARN_PRINTER", system_.host("no-such-port/printer.out"));
    EXPECT_EQ(run_from_shell("<Enter><Enter>"), 160);  // the file, then the error's screen
    EXPECT_EQ(system_.read_file(host_time_file), week_);
}

TEST_F(HaldrunProgram, AnEmptyFileEndsWith100AndIsKept) {
    system_.write_file(host_time_file, "");
    EXPECT_EQ(run_from_shell("<Enter><Enter>"), 100);  // the file, then the error's screen
    const std::string transcript = program_.transcript();
    const std::size_t end = transcript.find("--- haldrun (end)\n");
    ASSERT_NE(end, std::string::npos) << transcript;
    EXPECT_NE(transcript.find("\nRuntime error 100\n", end), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("\nPress ENTER to continue.\n", end), std::string::npos);
    EXPECT_EQ(transcript.find("ran out"), std::string::npos) << transcript;
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(system_.exists(host_time_file));
}

TEST_F(HaldrunProgram, AFileWithARecordNotReportedIsPrintedAndKept) {
    const std::string bytes = week_ + time_record(closing("Bo Lind", {13, 4, 2026}, {9, 0}, 0, 0)) +
                              time_record(opening("Bo Lind", {13, 4, 2026}, {8, 0}));
    system_.write_file(host_time_file, bytes);
    // The second key leaves the message that the file is kept.
    ASSERT_EQ(run_from_shell("<Enter><Enter>"), 0) << program_.transcript();
    EXPECT_EQ(screens(), 2);
    EXPECT_EQ(printed(), report_of(bytes, project_name, picked_file));
    EXPECT_EQ(system_.read_file(host_time_file), bytes);
}

}  // namespace
}  // namespace zarn::schedule
