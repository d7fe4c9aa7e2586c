#pragma once
// Tollamy's operations, one per choice of its command line, each run on the
// bound shared record (common::GLOBALS).

namespace zarn::maintenance {

// Choice 2: the current project's seasons table and one year's meter and
// recreation-use tables, each with its index, copied to a diskette; the
// year's tables then deleted from the project on request, behind a password.
void BACKUPSEASONAL();
// Choice 3: the same files copied back from a diskette into the project.
void RESTORESEASONAL();
// Choice 4: a diskette formatted by the operating system's formatter.
void FORMAT();
// Confirms and formats the diskette in DRIVE (an upper-case letter A to F);
// a hard disk (C to F) is refused.
void FORMATFLOPPY(char DRIVE);
// Choice 5: the PLIM program and the project's PLIM configuration copied to
// a diskette.
void MAKEPLIMDISK();

}  // namespace zarn::maintenance
