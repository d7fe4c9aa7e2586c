#pragma once
// The record window of an open table: whole records kept in memory, back to
// back, record FIRSTBUFREC first. It holds RECSINBUF records, never more than
// its capacity BUFRECCNT and never a record beyond the one after the last.
//
// Refill methods: BMSSEQUENT starts the window at the wanted record,
// BMSVIRTDBL centres it on the record (kept inside the table), and BMSRANDOM
// (or any other value) refills as BMSSEQUENT. With write-through every record
// written goes to the file at once; otherwise the window is written back
// before it moves, and at close.
//
// A window that BMSSEQUENT places at a record that does not follow on from
// the one accessed before reads that record alone: the records after it in
// the window are read when an access reaches one of them, all at once. When
// the record follows on, and under BMSVIRTDBL, the whole window is read at
// once. Either way the window holds what the settings say; what it has read
// of it is recs_loaded, and every change lies within that.

#include <cstdint>
#include <span>

#include "engine/dbfctrl.h"

namespace zarn::engine {

// The largest window: its size is a 16-bit quantity.
inline constexpr std::int64_t largest_window_bytes = 65535;

// Sets the window up from the settings and fills it from record 1.
// TBEMEMERR when it would exceed largest_window_bytes or memory is short.
std::int16_t SETUPBUFFER(DBFCTRL& table);
// Fills the window from record `first` on; it is empty after a failure.
// `in_order` when `first` follows on from the record accessed before.
std::int16_t LOADBUFFER(DBFCTRL& table, std::int32_t first, bool in_order = false);
// Writes the window's records back to their places in the file.
std::int16_t FLUSHBUFFER(DBFCTRL& table);
// Copies record `recno`, which the window holds, to `rec`.
void BUFFERTOREC(const DBFCTRL& table, std::int32_t recno, std::span<std::uint8_t> rec);
// Refills the window by method 0 or 1 so that it holds `recno` (1 to the
// record count), writing it back first when it holds changes.
std::int16_t RELOADSEQUENT(DBFCTRL& table, std::int32_t recno, bool in_order);
std::int16_t RELOADVIRTDBL(DBFCTRL& table, std::int32_t recno, bool in_order);

// Writes the window back when it holds changes.
std::int16_t flush_if_dirty(DBFCTRL& table);
// Empties the window (after writing back its changes) and places it at `recno`.
std::int16_t empty_window_at(DBFCTRL& table, std::int64_t recno);
// After records from `recno` on have moved in the file: the window keeps
// only the records it holds before `recno`.
void keep_window_before(DBFCTRL& table, std::int64_t recno);
// Moves the window, as a write of record `recno` (1 to the record count + 1)
// moves it, so that it takes that record; it is written back first when it
// holds changes.
std::int16_t window_to(DBFCTRL& table, std::int64_t recno);
// Copies `rec` into the window at `recno`, which it takes; nullptr when the
// caller has changed the record in its place.
void put_in_window(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec);
// Puts `rec`, which the file holds as record `recno`, into the window, which
// holds no changes; the window is placed at it when it does not take it.
void hold_in_window(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec);

// The core of reading record `recno` (1 to the record count): brings it into
// the window and gives its place there.
std::int16_t fetch_record(DBFCTRL& table, std::int32_t recno, std::uint8_t*& place);
// Moves the window, as a write of record `recno` (1 to the record count + 1)
// moves it, so that it takes that record; it is written back first when it
// holds changes.
std::int16_t window_to(DBFCTRL& table, std::int64_t recno);
// Copies `rec` into the window at `recno`, which it takes; nullptr when the
// caller has changed the record in its place.
void put_in_window(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec);

// Puts `rec`, which the file holds as record `recno`, into the window, which
// holds no changes; the window is placed at it when it does not take it.
void hold_in_window(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec);

// The core of writing record `recno` (1 to the record count + 1): `rec`
// (record-length bytes) goes into the window, or nullptr when the caller has
// changed the record in its place; with write-through it goes to the file too.
std::int16_t store_record(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec);

}  // namespace zarn::engine
