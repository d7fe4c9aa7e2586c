#pragma once
// A program of a temporary installation run headless, as the journeys and
// the whole-program tests run one: the environment it reads (the headless
// presenter, the key script and the transcript, a fixed clock, the system
// directory and the drives), its key script, and its transcript read back
// screen by screen.
//
//   TempSystem system_;
//   ProgramRun program_{system_, std::nullopt};   // no printer
//   program_.link_program(SETUP_PATH, "setup");
//   program_.write_keys("12<Esc>");
//   program_.start("SETUP.EXE", {"2", ...}), program_.beeps(), program_.screens()
//   program_.run("SETUP.EXE", {"2", ...}, "12<Esc>")   // the keys, a fresh transcript

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

// One block of the transcript (a key wait, or the end on a run-time error):
// the program's name and its 25 rows.
struct Screen {
    std::string program;
    std::vector<std::string> rows;  // row r at r - 1, in UTF-8, trailing blanks dropped

    // Row r (1 to 25) blank-filled to 80 characters.
    std::string row(int r) const;
};

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

class ProgramRun {
public:
    // `printer` is the host file behind the printer port, or none for no
    // printer setting at all.
    ProgramRun(const TempSystem& system, std::optional<std::string> printer);

    // Links a program into the system directory under `name`, in place of
    // any program already there.
    void link_program(const std::string& program, std::string_view name) const;

    // The key script of the next run.
    void write_keys(std::string_view script) const;
    // Empties the transcript, which every run adds to.
    void clear_transcript() const;

    // Starts the system directory's program `dos_name` with these words as
    // DOS starts one, and waits: its exit code, or -1 when it did not start.
    int start(std::string_view dos_name, const std::vector<std::string>& words) const;
    // The same with the key script, the transcript emptied first so that it
    // holds this run alone.
    int run(std::string_view dos_name, const std::vector<std::string>& words,
            std::string_view script) const;

    std::string transcript() const;
    std::vector<Screen> screens() const;
    int beeps() const;

private:
    const TempSystem& system_;
    ScopedVariable screen_{"ZARN_SCREEN", "headless"};
    ScopedVariable inherited_keys_{"ZARN_KEYS_FD", std::nullopt};
    ScopedVariable keys_{"ZARN_KEYS", system_.host("keys.txt")};
    ScopedVariable transcript_{"ZARN_TRANSCRIPT", system_.host("transcript.txt")};
    ScopedVariable clock_{"ZARN_CLOCK", "2026-05-04 10:30:00"};
    ScopedVariable system_dir_{"ZARN_SYSTEM_DIR", system_.system_dir()};
    ScopedVariable drive_a_{"ZARN_DRIVE_A", system_.drive_a()};
    ScopedVariable drive_b_{"ZARN_DRIVE_B", system_.drive_b()};
    ScopedVariable printer_;
    ScopedVariable monochrome_{"ZARN_MONOCHROME", std::nullopt};
};

}  // namespace zarn::testing
