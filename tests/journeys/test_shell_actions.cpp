// The sub-menu actions of the shell that start programs, driven through the
// menus of a whole shell run: the command line each program gets, where it
// runs, and what the printer had been sent before it ran and by the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/journeys/shell_journey.h"

namespace zarn::testing {
namespace {

const std::string on(compressed_on);
const std::string off(compressed_off);

enum class Where { system_directory, input_directory };

struct ExpectedStart {
    std::string program;             // the name the stand-in was installed as
    std::vector<std::string> words;  // the command line's words before the location
    bool with_location = true;
    Where where = Where::system_directory;
    std::string printer_before;  // what the printer had been sent when it started
};

struct Case {
    const char* name;
    const char* script;
    std::vector<ExpectedStart> starts;
    std::string printer_after;  // after Exit, which switches compressed print off
};

class ShellActionsJourney : public ShellJourney {
protected:
    ShellActionsJourney() {
        system_.write_file("ZARN/PROJ1/InpData/S1.LFA", "load factors");
        system_.write_file("ZARN/PROJ1/InpData/JUNE.MFR", "mainframe report");
        system_.write_file("ZARN/PROJ1/InpData/W1.OKU", "survey");
    }

    void expect_starts(const Case& c) {
        const std::vector<StandinRun> got = runs();
        ASSERT_EQ(got.size(), c.starts.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const ExpectedStart& expected = c.starts[i];
            SCOPED_TRACE("start " + std::to_string(i + 1) + ": " + expected.program);
            EXPECT_EQ(got[i].program, expected.program);
            std::vector<std::string> words = got[i].arguments;
            if (expected.with_location) {
                EXPECT_TRUE(is_location(words, expected.words.size()));
                if (words.size() >= 2) words.resize(words.size() - 2);
            }
            EXPECT_EQ(words, expected.words);
            EXPECT_EQ(got[i].cwd, expected.where == Where::input_directory ? input_directory()
                                                                           : system_.system_dir());
            EXPECT_EQ(got[i].printer_hex, hex_of(expected.printer_before));
        }
    }
};

TEST_F(ShellActionsJourney, EachActionStartsItsProgramWithItsCommandLine) {
    const std::string lfa = "PROJ1\\InpData\\S1.LFA";
    const std::string mfr = "PROJ1\\InpData\\JUNE.MFR";
    const Case cases[] = {
        {"season database editor", "12<Esc>7", {{"bivrant", {}, false, {}, off}}, off + off},
        {"season, area and site review", "13<Esc>7", {{"Summary", {}, false, {}, on}}, on + off},
        {"mainframe report file",
         "14<Enter><Esc>7",
         {{"load", {mfr}, true, {}, ""}, {"Summary", {}, false, {}, on}},
         on + off + off},
        {"analysis file, detailed report",
         "21<Enter><Enter>y<Enter><Esc>7",
         {{"load", {lfa}, true, {}, ""},
          {"SKARNEL.EXE", {}, false, {}, off},
          {"dastrel", {}, false, {}, off + on}},
         off + on + off + off},
        {"analysis file, no detailed report",
         "21<Enter><Enter>n<Enter><Esc>7",
         {{"load", {lfa}, true, {}, ""}, {"SKARNEL.EXE", {}, false, {}, off}},
         off + off},
        {"merge", "22<Esc>7", {{"brisken", {}, true, {}, ""}}, off},
        {"survey schedule report", "23<Esc>7", {{"haldrun", {}, true, {}, on}}, on + off + off},
        {"converter", "24<Esc>7", {{"convert", {}, true, {}, ""}}, off},
        {"checker",
         "31<Enter><Esc>7",
         {{"Kestrane", {"PROJ1\\InpData\\W1.OKU"}, true, {}, off}},
         off + off},
        // The editor runs in the input directory; Setup's start afterwards
        // shows the shell back in the system directory (there is no search
        // path: from anywhere else "Setup.exe" would not be found).
        {"editor from Data Edit",
         "32<Esc>51<Esc>7",
         {{"kelbit", {}, false, Where::input_directory, ""}, {"setup", {"1"}, true, {}, off}},
         off + off},
        {"editor from Data Entry",
         "42<Esc>7",
         {{"kelbit", {}, false, Where::input_directory, ""}},
         off},
        {"PLIM program", "41<Esc>7", {{"plim", {"PROJ1\\InpData"}, true, {}, ""}}, off},
        {"Setup items",
         "512345<Esc>7",
         {{"setup", {"1"}, true, {}, off},
          {"setup", {"2"}, true, {}, off + off},
          {"setup", {"3"}, true, {}, off + off + off},
          {"setup", {"4"}, true, {}, off + off + off + off},
          {"setup", {"5"}, true, {}, off + off + off + off + off}},
         off + off + off + off + off + off},
        {"File Maintenance items",
         "61235<Esc>7",
         {{"tollamy", {"1"}, true, {}, ""},
          {"tollamy", {"2"}, true, {}, ""},
          {"tollamy", {"3"}, true, {}, ""},
          {"tollamy", {"5"}, true, {}, ""}},
         off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.script);
        std::filesystem::remove(system_.host("standin.log"));
        std::filesystem::remove(system_.host("printer.out"));
        std::filesystem::remove(system_.host("transcript.txt"));
        EXPECT_EQ(run_zarn(c.script), 0) << transcript();
        expect_starts(c);
        EXPECT_EQ(hex_of(printer_bytes()), hex_of(c.printer_after));
        EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
    }
}

TEST_F(ShellActionsJourney, OneRunHandsTheSameLocationToEveryChild) {
    ASSERT_EQ(run_zarn("22<Esc>51<Esc>61<Esc>7"), 0) << transcript();
    const std::vector<StandinRun> got = runs();
    ASSERT_EQ(got.size(), 3u);
    const auto location = [](const StandinRun& run) {
        return std::vector<std::string>(run.arguments.end() - 2, run.arguments.end());
    };
    EXPECT_EQ(location(got[0]), location(got[1]));
    EXPECT_EQ(location(got[0]), location(got[2]));
}

// Without a selected printer the control strings are empty, and nothing
// reaches the printer even though it is ready.
TEST_F(ShellActionsJourney, NoPrinterSelectedSendsNoByte) {
    store_current_project(false, "", "");
    ASSERT_EQ(run_zarn("13<Esc>23<Esc>51<Esc>7"), 0) << transcript();
    EXPECT_EQ(runs().size(), 3u);
    EXPECT_EQ(printer_bytes(), "");
}

TEST_F(ShellActionsJourney, PrinterNotReadySkipsTheActionsThatPrint) {
    make_printer_not_ready();
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"monthly visitation report", "11<Enter><Esc>7"},
        {"season, area and site review", "13<Enter><Esc>7"},
        {"analysis file", "21<Enter><Esc>7"},
        {"survey schedule report", "23<Enter><Esc>7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.script);
        std::filesystem::remove(system_.host("transcript.txt"));
        EXPECT_EQ(run_zarn(c.script), 0) << transcript();
        EXPECT_NE(transcript().find("Printer not ready."), std::string::npos);
        EXPECT_EQ(transcript().find("Backup to disk in drive"), std::string::npos);
        EXPECT_TRUE(runs().empty());
        EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
    }
}

TEST_F(ShellActionsJourney, MissingProgramIsReportedAndTheMenuComesBack) {
    std::filesystem::remove(system_.host("ZARN/bivrant"));
    ASSERT_EQ(run_zarn("12<Enter><Esc>7"), 0) << transcript();
    EXPECT_NE(transcript().find("File not found"), std::string::npos);
    EXPECT_TRUE(runs().empty());
}

// A failed start of the analysis is reported, and the reports follow.
TEST_F(ShellActionsJourney, MissingAnalysisProgramIsReportedAndTheReportsStillRun) {
    std::filesystem::remove(system_.host("ZARN/load"));
    ASSERT_EQ(run_zarn("21<Enter><Enter><Enter>n<Enter><Esc>7"), 0) << transcript();
    EXPECT_NE(transcript().find("File not found"), std::string::npos);
    const std::vector<StandinRun> got = runs();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].program, "SKARNEL.EXE");
}

// After the merge program and the survey schedule report a failed start
// shows nothing: the next key already goes to the menu.
TEST_F(ShellActionsJourney, MissingMergeOrScheduleProgramShowsNothing) {
    std::filesystem::remove(system_.host("ZARN/brisken"));
    std::filesystem::remove(system_.host("ZARN/haldrun"));
    ASSERT_EQ(run_zarn("2223<Esc>7"), 0) << transcript();
    EXPECT_EQ(transcript().find("File not found"), std::string::npos);
    EXPECT_EQ(hex_of(printer_bytes()), hex_of(on + off + off));
}

// A project may bear the name of any program the shell starts: its
// directory beside the program never hides it.
TEST_F(ShellActionsJourney, ProjectDirectoriesNamedLikeTheProgramsHideNone) {
    const std::vector<std::string> programs = {
        "bivrant", "Summary",  "load", "SKARNEL.EXE", "dastrel", "brisken", "haldrun",
        "convert", "Kestrane", "plim", "kelbit",      "setup",   "tollamy"};
    for (const char* directory :
         {"BIVRANT", "SUMMARY", "LOAD", "SKARNEL", "DASTREL", "BRISKEN", "HALDRUN", "CONVERT",
          "KESTRANE", "PLIM", "KELBIT", "SETUP", "TOLLAMY", "ZARN"}) {
        system_.make_directory(std::string("ZARN/") + directory);
    }
    ASSERT_EQ(run_zarn("12<Esc>13<Esc>21<Enter><Enter>y<Enter><Esc>22<Esc>23<Esc>24<Esc>"
                       "31<Enter><Esc>41<Esc>42<Esc>51<Esc>61<Esc>7"),
              0)
        << transcript();
    std::vector<std::string> started;
    for (const StandinRun& run : runs()) started.push_back(run.program);
    EXPECT_EQ(started, programs);
    EXPECT_EQ(transcript().find("Access denied"), std::string::npos);
}

TEST_F(ShellActionsJourney, EscInTheCheckersPickerStartsNothing) {
    ASSERT_EQ(run_zarn("31<Esc><Esc>7"), 0) << transcript();
    EXPECT_TRUE(runs().empty());
    EXPECT_EQ(hex_of(printer_bytes()), hex_of(off));
}

TEST_F(ShellActionsJourney, MonthlyReportHandsOverThroughTheBatchFile) {
    system_.write_file("ZARN/ZSTART.BAT", "an older and much longer batch file\r\nCLS\r\n");
    ASSERT_EQ(run_zarn("11"), 0) << transcript();
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "@ECHO OFF\r\nQUORVEL\r\nZ\r\n");
    // Compressed print stays on for the report.
    EXPECT_EQ(hex_of(printer_bytes()), hex_of(on));
    EXPECT_TRUE(runs().empty());
}

}  // namespace
}  // namespace zarn::testing
