#pragma once
// Changes of a table's file that happen whole or not at all, as a caller
// sees the table: an append, an insert and a removal rewrite the file from
// one place on, and the header after it. Before the first byte is written,
// the bytes the change will overwrite or cut off are read and kept; when a
// write fails midway they are written back, the file is cut to its old size
// and the old header is written again, so that the table holds what it held
// before the call.
//
// The change is made in place, in the file that is open: the file stays the
// one that other programs have open and whose record count they lock.
//
// Should putting back fail too (a disk that stays full), the handle keeps
// what it must put back and tries again before every later write, and before
// every read of the bytes it concerns, answering that failure's code until it
// succeeds; the close does the same and leaves the table open. So the table
// never reads as anything but its state before the failed call through its
// handle, and the file gets that state back as soon as it can be written.

#include <cstdint>
#include <span>

#include "engine/dbfctrl.h"

namespace zarn::engine {

// A change that writes bytes from `at` to the file's end or beyond.
struct FileChange {
    std::int64_t at = 0;
    // The bytes after `at` when the change is done, up to `written`: with
    // `cut`, one end-of-file byte follows them and the file ends there, both
    // passed over when they fail (a removal goes on); otherwise the file keeps
    // whatever lay beyond them.
    std::int64_t written = 0;
    bool cut = false;
};

// Reads and keeps what `change` will overwrite (and cut off): the bytes from
// its place up to the end of its writing, or to the file's end with `cut`.
std::int16_t keep_before(DBFCTRL& table, const FileChange& change, FileUndo& undo);

// Writes `bytes` (change.written of them) at change.at, then the end mark
// and the cut, then `header` when given; `count` is the record count after
// the change. 0, or the first failure's code with everything put back (or
// left to put back, see above).
std::int16_t carry_out(DBFCTRL& table, const FileChange& change,
                       std::span<const std::uint8_t> bytes, FileUndo& undo, const DBFHDR* header,
                       std::int32_t count);

// Puts back what a failed change left to put back: 0 when nothing is left.
std::int16_t settle_pending_undo(DBFCTRL& table);

}  // namespace zarn::engine
