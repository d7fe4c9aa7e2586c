#pragma once
// Checks whatever a file holds as a survey file: its lines read as header
// and data lines by turns, each data line checked under the header before
// it, the report going to a file. The fuzzer runs it on arbitrary bytes,
// and a unit test replays through it every input that ever made it fail.
//
// Bad input may give any findings, but never a crash, and the checker's
// promises must hold: the current line is 76 columns, no line is longer
// than 255 characters, every finding block ends with the checked line and
// a ruler that is the caret ruler with "^" marks, and the ruler is reset
// after each. Every broken promise is reported, not thrown.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::testing {

struct SurveyCheck {
    std::vector<std::string> broken_promises;
};

// Writes `bytes` as FUZZ.OKU in the host directory that stands for
// C:\ZARN, and checks it with the report going to FUZZ.OUT there. The
// caller has set up the drives and a presenter that never waits.
SurveyCheck check_survey(std::string_view bytes, const std::string& system_directory);

}  // namespace zarn::testing
