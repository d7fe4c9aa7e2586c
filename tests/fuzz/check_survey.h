#pragma once
// Checks whatever a file holds as a survey file, as the checker's walk does,
// the report going to a file. The fuzzer runs it on arbitrary bytes, and a
// unit test replays through it every input that ever made it fail.
//
// Bad input may give any findings, but never a crash or a hang, and the
// checker's promises must hold: no report line is longer than 255
// characters; every finding block ends with the checked line, 76 columns,
// and a ruler that is the caret ruler with "^" marks; the report closes on
// one of the two verdicts (and the line of a rename that could not be
// done); the survey file is renamed exactly when the verdict is that no
// errors were found and no file of the converted name was there, and the
// screen waits for a key at the end exactly when that rename was not done.
// When the input's last byte is odd, an older file of that name is there.
// Every broken promise is reported, not thrown.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::testing {

struct SurveyCheck {
    std::vector<std::string> broken_promises;
};

// Writes `bytes` as FUZZ.OKU in the host directory that stands for
// C:\ZARN, and checks it with the report going to FUZZ.OUT there, every key
// wait answered with Enter. The caller has set up the drives.
SurveyCheck check_survey(std::string_view bytes, const std::string& system_directory);

}  // namespace zarn::testing
