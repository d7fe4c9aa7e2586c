#pragma once
// A child program of the shell started as the shell starts it: linked into
// a temporary installation and run on the headless presenter, with a record
// of the shell's made here and its location as the last two words of the
// command line.
//
//   class TollamyProgram : public SharedRecordProgram {
//       TollamyProgram()
//           : SharedRecordProgram(TOLLAMY_PATH, "tollamy", std::nullopt,
//                                 project_one("PROJ1")) {}
//   };
//   run(with_location("2"), "<Esc>"), screens(), program_.beeps()

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/shared_record.h"
#include "common/utils.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

using Words = std::vector<std::string>;

// The two words of a record's location text: its segment and its offset.
Words location_words(const std::string& location_text);

// The location of a record that the shell had set up in a run that has
// ended: numbers that lead to no record any more.
Words ended_run_location();

// Project 1 as a record holds the current project: in `directory` (as the
// project table holds it, blank-filled or not), named `name`.
common::PROJINFO project_one(std::string directory, std::string name = "");

// A record as the shell sets its own up before it starts a child: the check
// words set and `project` current.
common::SharedRecord shell_record(const common::PROJINFO& project);

class SharedRecordProgram : public ::testing::Test {
protected:
    // The program at `path` linked into the system directory as `name`
    // (DOS starts it as NAME.EXE); `printer_file` is the host file behind the
    // printer port, relative to the temporary folder, or none for no printer
    // setting at all.
    SharedRecordProgram(const std::string& path, std::string name,
                        const std::optional<std::string>& printer_file,
                        const common::PROJINFO& project);

    // The program started with these words after the key script: its exit
    // code, or -1 when it did not start.
    int run(const Words& words, std::string_view script = "") const;
    // The location words of the record made here.
    Words location() const;
    // The choice word followed by the record's location.
    Words with_location(const std::string& choice) const;
    // How many of the transcript's screens are the program's own.
    int screens() const;

    TempSystem system_;
    ProgramRun program_;
    common::SharedRecord record_;

private:
    std::string name_;
};

}  // namespace zarn::testing
