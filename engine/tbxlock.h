#pragma once
// The region lock over a shared table's record count (the header's bytes 4
// to 7), as DOS function 5Ch gave it. A table opened for one user answers
// every request with TBLFAIL (-1).

#include <cstdint>

#include "engine/tbxvar.h"
#include "platform/dos_file.h"

namespace zarn::engine {

// Locks, unlocks or tests the record-count region of an open table by action
// TBLLOCKWAIT, TBLLOCKNOWAIT, TBLUNLOCK or TBLTESTLOCK: 0, -1, or 540 to 547.
std::int16_t TB_LOCKRC(DFILE table, std::int16_t action);

// The operating system's lock and unlock of a region: 0, or its code (33
// when another handle holds part of it).
std::int16_t LOCKBYTES(dos::DosFile& file, DBINT offset, DBINT length);
std::int16_t UNLOCKBYTES(dos::DosFile& file, DBINT offset, DBINT length);

// Carries out one lock action and maps the answer: 0 or 540 for a lock or an
// unlock; 546 (free) or 540 (held by another, or the test failed) for a test;
// 547 for an unknown action. The waiting lock pauses between its tries.
std::int16_t LOCKACTION(dos::DosFile& file, std::int16_t action, DBINT offset, DBINT length);

}  // namespace zarn::engine
