#pragma once
// A whole run of the menu shell on the headless presenter, in a temporary
// installation: the shell linked into the system directory, the stand-in
// program under the names of every program the shell starts, a current
// project PROJ1 with its input directory, a printer file, and a key script.
//
//   ShellJourney journey;                      // as a test fixture
//   EXPECT_EQ(run_zarn("52<Esc>7"), 0);         // Setup, item 2, back, Exit
//   runs()                                     // what the stand-ins logged
//   printer_bytes(), transcript(), system_.read_file("ZARN/ZSTART.BAT")

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/shell/standin_runs.h"
#include "tests/support/program_run.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

// The selected printer's control strings in every journey.
inline constexpr std::string_view compressed_on = "\x1b\x0f";
inline constexpr std::string_view compressed_off = "\x12";

class ShellJourney : public ::testing::Test {
protected:
    ShellJourney();

    // Runs the shell from the system directory with the key script and
    // returns its exit code (-1 when it could not be started).
    int run_zarn(std::string_view script);

    // The printer stands for one that is switched off: nothing can be sent.
    void make_printer_not_ready();
    // Stores the current project PROJ1 with the given printer in
    // "CrntProj.dbf" (the fixture stores one with compressed_on and _off).
    void store_current_project(bool printer_selected, std::string_view on, std::string_view off);

    std::vector<StandinRun> runs() const;
    std::string printer_bytes() const;
    std::string transcript() const;
    // The host directory of C:\ZARN\PROJ1\InpData.
    std::string input_directory() const;

    TempSystem system_;
    ProgramRun program_{system_, system_.host("printer.out")};

private:
    ScopedVariable standin_log_{"ZARN_STANDIN_LOG", system_.host("standin.log")};
};

// The two words of a location text: decimal numbers, as every child that
// takes the shared record expects them last on its command line.
bool is_location(const std::vector<std::string>& words, std::size_t first);

}  // namespace zarn::testing
