#pragma once
// dBASE III tables: create a table, open and close it, find fields by name,
// read and write field values in a record buffer, and read, write, append,
// insert and remove records.
//
// Handles. TB_OPENDBF sets the caller's DFILE, TB_CLOSEDBF sets it back to
// nil; every other operation takes it by value. A handle that is nil, closed,
// stale or was never opened answers TBEBADDBF (506) from every operation.
//
// Record buffers are caller memory of at least the table's record length
// (byte 0 the deletion mark, then the fields in order). A buffer shorter than
// that is never read or written past: the operation answers TBEERROR (507).
//
// Field numbers count from 1, as the callers number fields: field k of a
// FIELDS array is FIELDS[k - 1].
//
// Paths are DOS paths; the codes of platform/dos_file.h pass through
// unchanged (2 file not found, 5 access denied, 100 short read, 101 short
// write ...).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/tbxvar.h"

namespace zarn::engine {

// Checks one field definition and, when it is valid, fills `field`: 0, 521,
// 522, 523 or 524. On a failure `field` is left as it was.
std::int16_t TB_BUILDFIELD(std::string_view name, char type, std::uint8_t width, std::uint8_t dec,
                           DBFIELD& field);

// Creates (or replaces) the table `path` with fields 1 to n of `fields` and no
// record; the names of those fields are trimmed in place. 0, 503, 504 or a
// file code.
std::int16_t TB_CREATEDBF(std::string_view path, std::int16_t n, FIELDS& fields);

// The record length and the stored date of an open table's header (year as
// stored: the year minus 1900), and its field list as read from the file now.
std::int16_t TB_GETINFO(DFILE table, std::uint16_t& reclen, std::uint8_t& day, std::uint8_t& month,
                        std::uint8_t& year, std::int16_t& n, FIELDS& fields);

// Writes the open table's header (with its record count) over the first 32
// bytes of the file.
std::int16_t TB_PUTDBFHEADER(DFILE table);

// Opens a table in mode TBLSINGLE, TBLSHARED or TBLAUTO; `table` is the new
// handle, or nil after a failure. 501 for a file whose header cannot be
// true: a format byte other than 03h or 83h, a record length of 0 or below 1
// plus the sum of the field widths, a negative record count, more than 128
// field descriptors, a header length other than 32 x n + 33 for its n
// descriptors, a last header byte other than the terminator 0Dh, or a record
// count that the file is too short to hold. 514 when the record window the
// settings ask for would exceed 65535 bytes.
std::int16_t TB_OPENDBF(std::string_view path, std::int16_t mode, DFILE& table);

// Writes back what changed and closes the table; `table` becomes nil. When
// the header or the window cannot be written the table stays open, so that
// the caller may try again.
std::int16_t TB_CLOSEDBF(DFILE& table);

// The number of records of an open table.
std::int16_t TB_RECCOUNT(DFILE table, std::int32_t& count);

// Finds a field by name, cut to 10 characters and upper-cased, compared
// exactly with the stored names (upper-cased too, for names another writer
// stored in lower case): 0, or 515 with only `fieldno` set (to 0).
std::int16_t TB_FINDFLD(DFILE table, std::string_view name, char& type, std::int16_t& width,
                        std::int16_t& dec, std::int16_t& offset, std::int16_t& fieldno);

// The field's text in `rec`: exactly its width, trailing blanks included.
// 0, 515 or 507.
std::int16_t TB_VALUE(DFILE table, std::string_view name, char& type,
                      std::span<const std::uint8_t> rec, std::string& value);

// Puts `value` into the field's place in `rec`, blank-filled and cut to the
// field's width. 0, 515 or 507; `rec` is unchanged on a failure.
std::int16_t TB_PUTVALUE(DFILE table, std::string_view name, char& type,
                         std::span<std::uint8_t> rec, std::string_view value);

// Reads record `recno` into `rec`; `status` is 0 for a live record, 1 for one
// marked for removal ("*"), -1 for any other mark. 502 for a number outside
// the table: `rec` then holds record-length zero bytes and `status` is -1.
std::int16_t TB_GETREC(DFILE table, std::int32_t recno, std::span<std::uint8_t> rec,
                       std::int16_t& status);

// For a table opened with BMSRTNPTR set: `rec` receives the record's place in
// the window instead of a copy (nullptr on 502), valid until the next
// operation on the table. The caller may change the record there and write it
// with TB_UPDR. 507 for a table opened without BMSRTNPTR.
std::int16_t TB_GETREC(DFILE table, std::int32_t recno, std::uint8_t*& rec, std::int16_t& status);

// Writes `rec` as record `recno`, 1 to the record count + 1 (the place after
// the last record; the count does not change): 0, 502 or a file code. On a
// table opened with BMSRTNPTR set and recno within the count, the record is
// taken from its place in the window, where the caller has changed it, and
// `rec` is not copied.
std::int16_t TB_UPDR(DFILE table, std::int32_t recno, std::span<const std::uint8_t> rec);

// Appends `rec` (recno DBAPPEND) or inserts it before record `recno` (1 to
// the record count): 0, 514, 526 or a file code.
std::int16_t TB_PUTREC(DFILE table, std::int32_t recno, std::span<const std::uint8_t> rec);

// Removes record `recno` (1 to the record count); the records after it move
// down by one. 0, 514, 526 or a file code.
//
// An append, an insert or a removal that answers a file code has changed
// nothing: the table reads as before the call, and its file holds the same
// bytes (see file_change.h for a disk that will not even take those back).
std::int16_t TB_RMVREC(DFILE table, std::int32_t recno);

}  // namespace zarn::engine
