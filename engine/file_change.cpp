/*
 * Saves the part of a table's file that a change will overwrite, makes the change, and restores
 * the old state when a write fails. keep_before has to run first, because carry_out relies on the
 * old size and bytes it leaves in the FileUndo. A restore that fails itself is parked in
 * pending_undo, where settle_pending_undo can repeat it.
 */
#include "engine/file_change.h"

#include <algorithm>

#include "engine/dbf_layout.h"
#include "engine/table_io.h"

namespace zarn::engine {

namespace {

// Stops at the first failure and can be run again from the start, since its steps write the same
// content to the same places. The header is taken from table.HDR, which must therefore keep its
// old values until the change has succeeded.
std::int16_t put_back(DBFCTRL& table, const FileUndo& undo) {
    std::int16_t result = undo.header ? write_header(table) : SUCCESS;
    if (result == SUCCESS && !undo.bytes.empty()) {
        result = write_at(table, undo.at, undo.bytes.data(), undo.bytes.size());
    }
    if (result == SUCCESS) result = cut_file_at(table, undo.size);
    return result;
}

// Answers the code of the write that failed, even when putting back fails too; the undo is then
// moved out of the caller's object.
std::int16_t undo_after(DBFCTRL& table, FileUndo& undo, std::int16_t failure) {
    table.known_size = -1;
    if (put_back(table, undo) != SUCCESS) table.pending_undo = std::move(undo);
    return failure;
}

// After a change that succeeded: what the handle knows of the file's end,
// which `bytes` (and the end mark) hold when the file ends within them.
void learn_end(DBFCTRL& table, const FileChange& change, std::span<const std::uint8_t> bytes,
               std::int64_t size, std::int32_t count) {
    table.known_size = -1;
    table.known_tail.clear();
    if (table.MODE != TBLFCHANGE) return;
    const std::int64_t records_end = record_position(table, std::int64_t{count} + 1);
    const std::int64_t image_end = change.at + change.written + (change.cut ? 1 : 0);
    // A size of -1, left by a failed mark or cut, returns here with the end unknown. With `at`
    // 100, 20 bytes written and a cut, image_end is 121; if the records end at 120, the tail is
    // the mark alone.
    if (size < records_end || size > image_end || records_end < change.at) return;
    for (std::int64_t at = records_end; at < size; ++at) {
        const std::int64_t i = at - change.at;
        table.known_tail.push_back(i < change.written ? bytes[static_cast<std::size_t>(i)]
                                                      : end_of_file_mark);
    }
    table.known_size = size;
}

}  // namespace

std::int16_t keep_before(DBFCTRL& table, const FileChange& change, FileUndo& undo) {
    // The caller's undo is reused from change to change: its bytes keep their
    // storage.
    undo.at = change.at;
    undo.bytes.clear();
    undo.header = false;
    if (const std::int16_t result = file_size(table, undo.size); result != SUCCESS) return result;
    // For a change of 20 bytes at 100 in a file of 150, bytes 100 to 119 are kept, or 100 to 149
    // with `cut`. In a file of 100 nothing is kept, and undoing only cuts the file back.
    const std::int64_t end =
        change.cut ? undo.size : std::min(undo.size, change.at + change.written);
    if (end <= change.at) return SUCCESS;
    undo.bytes.resize(static_cast<std::size_t>(end - change.at));
    // The bytes after the last record, which an append overwrites, are
    // known after this handle's own changes.
    if (table.known_size == undo.size && change.at == known_tail_at(table) &&
        table.known_tail.size() >= undo.bytes.size()) {
        std::copy_n(table.known_tail.begin(), undo.bytes.size(), undo.bytes.begin());
        return SUCCESS;
    }
    return read_at(table, change.at, undo.bytes.data(), undo.bytes.size());
}

std::int16_t carry_out(DBFCTRL& table, const FileChange& change,
                       std::span<const std::uint8_t> bytes, FileUndo& undo, const DBFHDR* header,
                       std::int32_t count) {
    const std::int16_t written = write_at(table, change.at, bytes.data(), bytes.size());
    if (written != SUCCESS) return undo_after(table, undo, written);
    std::int64_t size = std::max(undo.size, change.at + change.written);
    if (change.cut) {
        const std::int64_t end = change.at + change.written;
        constexpr std::uint8_t mark = end_of_file_mark;
        size = write_at(table, end, &mark, 1) == SUCCESS && cut_file_at(table, end + 1) == SUCCESS
                   ? end + 1
                   : -1;
    }
    if (header != nullptr) {
        // Set before the write, because a header write that fails may already have changed part of
        // the header on disk.
        undo.header = true;
        const std::int16_t result = write_header(table, *header);
        if (result != SUCCESS) return undo_after(table, undo, result);
    }
    learn_end(table, change, bytes, size, count);
    return SUCCESS;
}

std::int16_t settle_pending_undo(DBFCTRL& table) {
    if (!table.pending_undo) return SUCCESS;
    const std::int16_t result = put_back(table, *table.pending_undo);
    if (result == SUCCESS) table.pending_undo.reset();
    return result;
}

}  // namespace zarn::engine
