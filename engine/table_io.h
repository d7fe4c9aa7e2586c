#pragma once
// The file access of an open table: every read and write of its records
// goes through here, each at its position in one call of the file seam.
//
// Records read in order are read ahead: the first that follows on from the
// one before brings the next read_ahead_bytes of records with it, and those
// after it come from memory until they run out. A record read out of order,
// and every write through the handle, drops what was read ahead, so that a
// record is never served from it but in the one run of reads that brought
// it. A table opened for sharing, which another program may change between
// two reads, reads from the file every time.

#include <cstddef>
#include <cstdint>

#include "engine/dbfctrl.h"

namespace zarn::engine {

inline constexpr std::size_t read_ahead_bytes = 128 * 1024;

// Reads `count` bytes at `position`: 0, 100 when the file ends before them,
// or the file's code. What a failed change left to put back there is put
// back first (file_change.h), and its failure is the answer.
std::int16_t read_at(DBFCTRL& table, std::int64_t position, std::uint8_t* bytes, std::size_t count);
// Reads records: as read_at, from what was read ahead when it holds them;
// `in_order` when the first follows on from the record accessed before, so
// that reading ahead pays.
std::int16_t read_records(DBFCTRL& table, std::int64_t position, std::uint8_t* bytes,
                          std::size_t count, bool in_order);
// Writes `count` bytes at `position`: 0 or the file's code (101 for a full
// disk). A write that reaches past the last record makes the handle forget
// what it knew of the file's end.
std::int16_t write_at(DBFCTRL& table, std::int64_t position, const std::uint8_t* bytes,
                      std::size_t count);
// The size of the file, from what the handle knows or from the file.
std::int16_t file_size(DBFCTRL& table, std::int64_t& size);
// Cuts the file (or lengthens it) to `size` bytes.
std::int16_t cut_file_at(DBFCTRL& table, std::int64_t size);

}  // namespace zarn::engine
