#pragma once
// The header lines of a survey file: a summary of what each says, the
// checks of its codes, and the checks of a pair's second header against
// its first. Every finding here is an error.

#include "checker/survey_records.h"

namespace zarn::checker {

// Outputs the eight summary lines of a header (GLOBALTEXT is its line) and
// a finding block for each of its codes that is wrong, followed, when
// there was one, by its line-number line.
void PRINTHEADERINFO(const HEADERREC& HEADLINE);

// Compares HEADERLINE2 with HEADERLINE; each finding block also shows the
// first header's line, and the findings are followed by the line-number
// line of the pair (SIZE and LINECOUNT).
void CHECKHEADER();

}  // namespace zarn::checker
