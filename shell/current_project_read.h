#pragma once
// The current project and printer at start-up, from "CrntProj.dbf".

#include "common/utils.h"

namespace zarn::shell {

// A project is current while its number is above 0.
bool project_is_current(const common::PROJINFO& project);

// Fills CRNTPROJ and CRNTPRINTER of the shell's record from record 1 of
// "CrntProj.dbf". When that table or "ProjInfo.dbf" is missing, the record
// gets the no-project state (number -1, no printer selected), which is
// written to "CrntProj.dbf" (created when missing). A table that cannot be
// opened or read gives the no-project state and is not written; the
// engine's results are shown through REPORTTABRIXERROR.
void READCRNTPROJINFO();

}  // namespace zarn::shell
