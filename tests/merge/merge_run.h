#pragma once
// A merge of survey file pairs in memory, checked first as the program
// checks them: what it wrote, showed and beeped.

#include <string>
#include <vector>

#include "merge/merge_check.h"
#include "merge/meterrec.h"
#include "tests/merge/memory_survey.h"
#include "tests/merge/survey_builder.h"

namespace zarn::merge::testing {

struct MergeRun {
    CheckResult check;
    int code = -1;  // the merge's result; -1 when the check refused the pairs
    MemoryOutputs outputs;
    RecordingConsole console;
};

METERREC meter_record(const Meters& meters);

// Checks the pairs and, when they are accepted, merges them (check_and_merge).
void run_merge(const std::vector<SurveyPair>& pairs, bool remarks, MergeRun& run,
               const Meters& meters = {});

// The cards run together into a file.
std::string file_of(const std::vector<std::string>& cards);

// The records of an output, `size` bytes each.
std::vector<std::string> records_of(const std::string& bytes, std::size_t size);

}  // namespace zarn::merge::testing
