#pragma once
// The file access of an open table: every read and write of its bytes goes
// through here, at a given position.

#include <cstddef>
#include <cstdint>

#include "engine/dbfctrl.h"

namespace zarn::engine {

// Reads `count` bytes at `position`: 0, 100 when the file ends before them,
// or the file's code. What a failed change left to put back there is put
// back first (file_change.h), and its failure is the answer.
std::int16_t read_at(DBFCTRL& table, std::int64_t position, std::uint8_t* bytes, std::size_t count);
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
