#pragma once
// The control block of an open table and the engine's record of open tables.
// Private to the engine: callers hold a DFILE, which only this record turns
// into a control block.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/field_names.h"
#include "engine/tbxvar.h"
#include "platform/dos_file.h"

namespace zarn::engine {

// What a change of the file that failed midway must put back (file_change.h).
struct FileUndo {
    std::int64_t at = 0;              // where `bytes` lay
    std::vector<std::uint8_t> bytes;  // as they were before the change
    std::int64_t size = 0;            // the file's size before the change
    bool header = false;              // the header may have been written: HDR goes back
};

struct DBFCTRL {
    std::int16_t ID = 0;  // TBEVALID while open
    dos::DosFile FP;
    std::int32_t RCNT = 0;
    std::int32_t CURREC = 0;  // the record last read or written
    std::int32_t LOCKSTART = 0;
    std::int32_t LOCKCOUNT = 0;
    std::uint8_t LOCKFLAG = 0;
    std::uint8_t MODE = TBLFCHANGE;
    HASHTABLE HTBL{};
    std::uint8_t HTYP = 1;
    bool plain_search = false;  // the names did not fit HTBL
    std::vector<DBFIELD> FPTR;
    std::vector<NameKey> keys;  // the names of FPTR, as the lookup compares them
    // The fields found by name lately, each in one of the two places its
    // key's own hash gives: a name asked again is found without the name
    // function (field_access.cpp).
    struct FoundName {
        NameKey key;
        std::int16_t field = 0;  // 0: the place is free
    };
    std::array<FoundName, 256> found_names{};
    std::vector<std::int16_t> OPTR;  // each field's first byte in a record
    std::uint8_t FCNT = 0;
    bool DBFCHANGED = false;  // the header is written again at close
    DBFHDR HDR;

    // The record window (record_window.h).
    std::vector<std::uint8_t> RECBUF;
    std::uint8_t BUFMETHOD = BMSSEQUENT;
    std::int32_t BUFRECCNT = 0;
    std::int64_t FIRSTBUFREC = 1;  // up to the record count + 1
    std::int32_t LASTBUFREC = 0;
    std::int32_t RECSINBUF = 0;
    // Of the RECSINBUF records, how many from the first have been read: a
    // random access reads the one it wants, and the others when an access
    // reaches them (record_window.h). Every change lies within them.
    std::int32_t recs_loaded = 0;
    std::uint16_t BUFFSIZE = 0;
    bool DIRTYFLAG = false;
    // BMSRTNPTR and BMSAUTOBACKUP as they were at open.
    bool return_pointer = false;
    bool write_through = true;

    // The file's size and its last bytes, from known_size - known_tail.size()
    // on, while this handle knows them from its own writes (known_size -1
    // otherwise, and always for a shared table, which another program may
    // change).
    std::int64_t known_size = -1;
    std::vector<std::uint8_t> known_tail;
    // A failed change whose undo could not be written yet: every later
    // operation puts it back first (file_change.h).
    std::optional<FileUndo> pending_undo;
    // An append's bytes and what it overwrites, kept from one to the next.
    std::vector<std::uint8_t> appended;
    FileUndo append_undo;
    // The file's bytes from ahead_at on, read ahead of records read in order
    // (table_io.h); empty when there are none.
    std::int64_t ahead_at = 0;
    std::vector<std::uint8_t> ahead;
};

// The control block of an open table; nullptr for nil, closed, stale and
// never-opened handles.
DBFCTRL* find_table(DFILE table);
// Enters a control block in the record under a new token. TBEMEMERR when the
// tokens of this run (16,777,215 opens) are used up; 4 (too many open files)
// while 256 tables are open.
std::int16_t register_table(std::unique_ptr<DBFCTRL> control, DFILE& out);
// Forgets an open table and frees its control block.
void release_table(DFILE table);

// The file position of record `recno` (from 1).
inline std::int64_t record_position(const DBFCTRL& table, std::int64_t recno) {
    return std::int64_t{table.HDR.HDRLEN} + (recno - 1) * std::int64_t{table.HDR.RECLEN};
}

// Where the bytes that the handle knows at the file's end begin (none known:
// the file's start).
inline std::int64_t known_tail_at(const DBFCTRL& table) {
    return table.known_size < 0
               ? 0
               : table.known_size - static_cast<std::int64_t>(table.known_tail.size());
}

// Writes HDR (or `header`) over the first 32 bytes of the file.
std::int16_t write_header(DBFCTRL& table);
std::int16_t write_header(DBFCTRL& table, const DBFHDR& header);

// TB_LOCKRC's work on a control block (tbxlock.cpp); the open uses it before
// the table has a handle.
std::int16_t lock_record_count(DBFCTRL& table, std::int16_t action);

}  // namespace zarn::engine
