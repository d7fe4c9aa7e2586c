#pragma once
// The rules of one data line: against its header and against itself, in a
// fixed order and in branches by the kind of vehicle the line describes.

#include "checker/survey_records.h"

namespace zarn::checker {

// Checks one data line (GLOBALTEXT is its text) under its header and
// reports every rule it breaks; a line with findings is followed by its
// line-number line and a separator. Nothing is done for a terminator header
// or an end-of-block line.
void CHECKDATA(const HEADERREC& HEADERLINE, const DATAREC& DATALINE);

// The activity rules, steps of CHECKDATA for a full record: the project
// counts, and then either the area counts or, when only the area was
// visited, the area's agreement with the project.
void check_project_activities(const DATAREC& DATALINE);
void check_area_activities(const DATAREC& DATALINE);
void check_only_area_activities(const DATAREC& DATALINE);

}  // namespace zarn::checker
