#pragma once
// The check of the selected survey files before the merge writes anything:
// a file the merge could not read through as it is (missing, cut short, a
// first pair without its headers, a number of areas it cannot merge) is
// refused, so that no output is half-written and no survey file is erased.

#include <string>

#include "merge/survey_io.h"

namespace zarn::merge {

struct CheckResult {
    int areas = 0;       // once accepted: the number of areas, 1 to MAXWULK
    std::string path;    // once refused: the file
    std::string reason;  // and why, in words ("it is empty")

    bool accepted() const { return reason.empty(); }
};

// Accepts the pairs when every file opens and holds whole cards (322 bytes
// each; any ".END" file and the ".DAY" files after the first may be empty);
// when the first pair's ".DAY" file, and its ".END" file unless that is
// empty, begin with a HEAD1CD card and then a HEAD2CD card, and every
// HEAD1CD card in them is followed by a HEAD2CD card; and when the number of
// areas lies in 1 to MAXWULK.
CheckResult check_survey_files(SurveyFiles& files);

// The number of areas of the merge: the MUL_AREAS byte of the first card of
// the first ".DAY" file, whatever the card's kind. 0 or the code of the open
// or read that failed (100 for a file without a card).
int GETNUMAREAS(SurveyFiles& files, int& areas);

// A file error in words, for the messages that name a file: "it does not
// exist", "access to it is denied", "error 150".
std::string file_error_reason(int code);

}  // namespace zarn::merge
