#pragma once
// The merge itself: the selected survey file pairs and the meter data turned
// into the records of the load-factor analysis file, the survey time file
// and, on request, a remark report per area.
//
// The merge goes area by area; for each area a weekday pass reads every
// ".DAY" file and a weekend pass every ".END" file, so each data card is
// written once per area, keeping its recreation-vehicle code only in the
// copy of the area the party used. Headers come from the first pair alone;
// the time file takes a header record from every pass and the time records
// of area 1's passes.

#include "merge/merge_check.h"
#include "merge/meterrec.h"
#include "merge/survey_io.h"

namespace zarn::merge {

// Merges `areas` areas (1 to MAXWULK) of the survey files, which the check
// (merge_check.h) has accepted. 0, or the code of the first read or write
// that failed; the merge stops there.
int merge_survey_files(SurveyFiles& files, int areas, const METERREC& meters, bool SENDREMARKS,
                       MergeOutputs& outputs, MergeConsole& console);

struct CheckedMerge {
    CheckResult check;
    int code = 0;  // once accepted: the result of opening the outputs and merging
};

// Checks the pairs and, only when they are accepted, opens the outputs and
// merges: refused pairs leave the outputs unopened and unwritten.
CheckedMerge check_and_merge(SurveyFiles& files, const METERREC& meters, bool SENDREMARKS,
                             MergeOutputs& outputs, MergeConsole& console);

}  // namespace zarn::merge
