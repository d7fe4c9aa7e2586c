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

#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

// One key wait of the transcript: the program's name and its 25 rows.
struct Screen {
    std::string program;
    std::vector<std::string> rows;  // row r at r - 1, in UTF-8, trailing blanks dropped

    // Row r (1 to 25) blank-filled to 80 characters.
    std::string row(int r) const;
};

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

    // Runs the program `name` of the system directory there, with the key
    // script, and waits for it.
    Ended run(std::string_view name, std::string_view script);

    std::vector<Screen> screens() const;
    int beeps() const;
    // The lines of STARTS.TXT, the probe's record of its starts.
    std::vector<std::string> starts() const;

    TempSystem system_;

private:
    ScopedVariable screen_{"ZARN_SCREEN", "headless"};
    ScopedVariable inherited_keys_{"ZARN_KEYS_FD", std::nullopt};
    ScopedVariable keys_{"ZARN_KEYS", system_.host("keys.txt")};
    ScopedVariable transcript_{"ZARN_TRANSCRIPT", system_.host("transcript.txt")};
    ScopedVariable clock_{"ZARN_CLOCK", "2026-05-04 10:30:00"};
    ScopedVariable system_dir_{"ZARN_SYSTEM_DIR", system_.system_dir()};
    ScopedVariable drive_a_{"ZARN_DRIVE_A", system_.drive_a()};
    ScopedVariable drive_b_{"ZARN_DRIVE_B", system_.drive_b()};
    ScopedVariable printer_{"ZARN_PRINTER", std::nullopt};
    ScopedVariable monochrome_{"ZARN_MONOCHROME", std::nullopt};
};

}  // namespace zarn::testing
