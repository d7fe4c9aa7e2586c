#pragma once
// "Colors.cfg" in the system directory: the foreground and background byte
// of each colour role of ATTRS in turn, 18 bytes. The shell writes it with
// the defaults when it is missing, Setup's colour set-up with the colours
// chosen.

#include "common/utils.h"

namespace zarn::common {

// Writes the roles' colours as "Colors.cfg" in the current directory, whole
// through a temporary file and one replacing step, so that a write cut short
// leaves the old colours as they were. 0; below 100 when DOS refused to make
// the file (3, 5 ...); 100 and up, the run time's codes, when writing it
// failed (101 for a full disk).
int write_colour_file(const ATTRARRAY& attributes);

}  // namespace zarn::common
