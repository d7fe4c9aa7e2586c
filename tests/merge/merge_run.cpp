/*
 * Runs the checked merge on pairs held in memory and gives tests helpers to join cards into a file
 * and cut an output into records.
 */
#include "tests/merge/merge_run.h"

#include "merge/merge_core.h"

namespace zarn::merge::testing {

METERREC meter_record(const Meters& meters) {
    METERREC record;
    record.BEGMON = meters.beginning;
    record.FRIDAY = meters.friday;
    record.ENDMON = meters.ending;
    record.PCTTRAFFICWD = meters.share;
    record.METERINCREMENT = meters.increment;
    return record;
}

void run_merge(const std::vector<SurveyPair>& pairs, bool remarks, MergeRun& run,
               const Meters& meters) {
    MemorySurveyFiles files(pairs);
    // Outputs and console text are appended to, never cleared, so each merge needs a fresh
    // MergeRun.
    const CheckedMerge merged =
        check_and_merge(files, meter_record(meters), remarks, run.outputs, run.console);
    run.check = merged.check;
    run.code = merged.check.accepted() ? merged.code : -1;
}

std::string file_of(const std::vector<std::string>& cards) {
    std::string bytes;
    for (const std::string& card : cards) bytes += card;
    return bytes;
}

std::vector<std::string> records_of(const std::string& bytes, std::size_t size) {
    std::vector<std::string> records;
    // A short tail is left out: 10 bytes at size 4 give two records. The size must be above zero,
    // or the loop would not end.
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
        records.push_back(bytes.substr(at, size));
    }
    return records;
}

}  // namespace zarn::merge::testing
