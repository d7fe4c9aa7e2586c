#pragma once
// What the journeys of the start command and the shell share: a temporary
// installation run headless, a program of it started as from a terminal
// (its output kept), and the transcript read back screen by screen.
//
//   class MyJourney : public StartJourney {};
//   system_.write_file("ZARN/ZSTART1.BAT", ...);
//   const Ended ended = run("Z", "7");
//   screens(), system_.read_file("ZARN/ZSTART.BAT"), ended.out

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

struct Ended {
    int exit_code = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

class StartJourney : public ::testing::Test {
protected:
    // The system directory holds the shipped MenuHelp.txt and the suite's
    // shell and start command, as the installation links them.
    StartJourney();

    // Links a program into the system directory under `name`.
    void link_program(const std::string& program, std::string_view name) const;
    // Puts the start probe in the shell's place.
    void replace_shell_by_probe() const;
    // "CrntProj.dbf" naming project 4 (OSSING, Lake Ossing), and a project
    // table beside it.
    void store_current_project() const;

    // Runs the program `name` of the system directory there, with the key
    // script, and waits for it.
    Ended run(std::string_view name, std::string_view script);
    // Runs `command` as a user types it in the host folder `folder`: a path
    // (relative to that folder) or a bare name that PATH finds; the system
    // directory is not named to it (ZARN_SYSTEM_DIR unset).
    Ended run_as_typed(const std::string& folder, const std::string& command,
                       std::string_view script);

    std::vector<Screen> screens() const;
    int beeps() const;
    // The lines of STARTS.TXT, the probe's record of its starts.
    std::vector<std::string> starts() const;

    TempSystem system_;
    ProgramRun program_{system_, std::nullopt};
};

}  // namespace zarn::testing
