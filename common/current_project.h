#pragma once
// The current-project table "CrntProj.dbf" and the printer records.
//
// "CrntProj.dbf" (system directory) holds one record with ten fields:
//   PROJNUM N 3, PROJDIR C 8, PROJWULK C 5, PROJNAME C 20, DISTNAME C 20,
//   DIVNAME C 20, PRINTERSEL L 1, PRINTERNAM C 40, COMPON C 30, COMPOFF C 30
// so its header is 353 bytes and each record 178. The menu shell and the
// report programs read it to learn the current project and printer.
//
// A printer control string (at most MAXPRINTSETUP raw bytes) is stored in a
// table packed: each byte as three decimal digits ("027" for Esc), the groups
// run together and blank-filled to 30 characters.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/globals.h"
#include "common/utils.h"
#include "engine/tbxvar.h"

namespace zarn::common {

inline constexpr std::size_t DBASESETUPSTR_LENGTH = 30;

// The packed form of a control string; bytes past MAXPRINTSETUP are dropped.
std::string PACKPRINTSTRING(std::string_view PRINTERSTRING);
// The control string of a packed text: blanks at both ends stripped, then
// groups of three characters, each read as a signed decimal number (0 when it
// is none) clamped to 0..255. A last group of one character counts for
// nothing, one of two characters counts; at most MAXPRINTSETUP bytes.
std::string UNPACKPRINTSTRING(std::string_view DBASESTRING);

// The printer fields PRINTERNAM (its first 40 characters, blank-filled as
// stored), COMPON and COMPOFF (unpacked) of record RECNUM of an open table.
// Everything empty when the record cannot be read; a field the table lacks
// gives the empty text.
PRINTINFO GETPRINTER(engine::DFILE F, std::int32_t RECNUM);
// Writes the three printer fields into record RECNUM, keeping its other
// fields, or appends a new record holding them when RECNUM is not a record
// of the table. Returns the engine's result; a record that cannot be read is
// not written over.
std::int16_t PUTPRINTER(engine::DFILE F, std::int32_t RECNUM, const PRINTINFO& PRINTERINFO);

// Adds one field, its name upper-cased, to fields 1..NUMFIELDS of FLDS, and
// reports a rejected definition through REPORTTABRIXERROR. Only a field that
// was built is counted, so the list never holds a hole or a left-over entry
// of an earlier list. The result is returned and also left in engine::RESULT.
std::int16_t ADDFIELD(std::string_view FIELDNAME, char FIELDTYPE, std::int16_t FIELDWIDTH,
                      std::int16_t FIELDDECIMALS, std::int16_t& NUMFIELDS, engine::FIELDS& FLDS);

// Stores the current project and printer of `record` as record 1 of
// "CrntProj.dbf" in the current directory. PROJNUM is stored as three digits,
// zero-filled ("007"); a number outside 0 to 999 is stored as "000", no
// project, never as a cut or signed text that would name another project.
// The table is created when it is missing, and created anew when it is not a
// table. The new table is written whole under a temporary name and then put
// in place in one step, so that a reader finds the old record or the new one,
// never a mix. A write that fails is reported through REPORTTABRIXERROR,
// once, and leaves the old table as it was.
void WRITECRNTPROJINFO(GLOBALSREC record);

}  // namespace zarn::common
