#pragma once
// MERGEFILES: the merge of the selected survey file pairs as the program
// runs it, from the "Processing..." screen to the erasing of the survey
// files.

#include <string>
#include <vector>

#include "merge/file_list.h"
#include "merge/merge_check.h"
#include "merge/meterrec.h"
#include "merge/survey_io.h"

namespace zarn::merge {

// The entries of the list that name distinct pairs, in their order: a pair
// named twice (in another spelling too) is merged and erased once, and an
// empty entry names none.
std::vector<std::string> distinct_entries(const FILELIST& list, int count);

// How merge_into_outputs ended.
struct MergeOutcome {
    enum class Kind { merged, refused, failed };
    Kind kind = Kind::merged;
    CheckResult check;  // why a pair was refused
    int code = 0;       // the code of the read or write that failed
};

// Checks the pairs and merges them into their outputs, which then take the
// place of the files of their names (merge_outputs.h); the survey files
// are left as they are. Refused or failed, nothing is left of the new
// outputs and the old ones are as they were.
MergeOutcome merge_into_outputs(const std::vector<std::string>& entries, const METERREC& meters,
                                bool SENDREMARKS, MergeConsole& console);

// Clears the screen and shows "Processing..." and the merge's progress,
// merges the first `count` pairs of the list, and then erases their survey
// files, each ".DAY" file before its ".END" file. A refused pair is named
// with the reason, a failed merge shows its code, and in either case no
// file is erased; a survey file that cannot be erased is named, and the
// other erases go on.
void MERGEFILES(const FILELIST& list, int count, const METERREC& meters, bool SENDREMARKS);

}  // namespace zarn::merge
