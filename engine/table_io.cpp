/*
 * Reads and writes byte ranges of an open table, with three pieces of state in the handle deciding
 * what reaches the file. A read first settles a pending undo that could touch its range, then
 * comes from the file or, for runs in order, from the bytes in ahead, whose first byte lies at
 * file position ahead_at. Writes and cuts empty that buffer before they touch the file, and drop
 * known_size when the end may move. A negative known_size means that the file must be asked.
 */
#include "engine/table_io.h"

#include <algorithm>
#include <cstring>

#include "engine/file_change.h"
#include "platform/dos_codes.h"

namespace zarn::engine {

namespace {

// A write that ends exactly at the known tail leaves known_size alone; one byte more sets it to
// -1.
void forget_end_if_reached(DBFCTRL& table, std::int64_t end) {
    if (end > known_tail_at(table)) table.known_size = -1;
}

void drop_read_ahead(DBFCTRL& table) { table.ahead.clear(); }

bool read_ahead_holds(const DBFCTRL& table, std::int64_t position, std::size_t count) {
    return position >= table.ahead_at &&
           position + static_cast<std::int64_t>(count) <=
               table.ahead_at + static_cast<std::int64_t>(table.ahead.size());
}

// Bytes that a failed change disturbed are put back before they are read.
std::int16_t settle_before_reading(DBFCTRL& table, std::int64_t position, std::size_t count) {
    // Bytes wholly before the undo's start were not disturbed. With the undo at 1000, a read of
    // 100 bytes at 900 goes straight on, while one of 101 settles first.
    if (!table.pending_undo ||
        position + static_cast<std::int64_t>(count) <= table.pending_undo->at) {
        return SUCCESS;
    }
    return settle_pending_undo(table);
}

// Reads the records from `position` on, as many as read_ahead_bytes hold but
// at least `count` bytes, into the read-ahead.
std::int16_t read_ahead(DBFCTRL& table, std::int64_t position, std::size_t count) {
    const std::int64_t records_end = record_position(table, std::int64_t{table.RCNT} + 1);
    // The larger of the request and what is left of the records, capped at read_ahead_bytes. With
    // 5000 bytes of records left and 100 asked for, 5000 are read; a request above the cap is
    // still read whole.
    const auto wanted =
        std::max<std::int64_t>(static_cast<std::int64_t>(count),
                               std::min<std::int64_t>(static_cast<std::int64_t>(read_ahead_bytes),
                                                      records_end - position));
    table.ahead.resize(static_cast<std::size_t>(wanted));
    std::size_t got = 0;
    const int result = table.FP.read_at(position, table.ahead.data(), table.ahead.size(), &got);
    // A short read is good enough as long as it covers the request; the buffer then shrinks to
    // what arrived, so that read_ahead_holds never counts bytes that were not read.
    if ((result != 0 && result != dos::code::disk_read_error) || got < count) {
        drop_read_ahead(table);
        return static_cast<std::int16_t>(result);
    }
    table.ahead.resize(got);
    table.ahead_at = position;
    return SUCCESS;
}

}  // namespace

std::int16_t read_at(DBFCTRL& table, std::int64_t position, std::uint8_t* bytes,
                     std::size_t count) {
    if (const std::int16_t result = settle_before_reading(table, position, count);
        result != SUCCESS) {
        return result;
    }
    return static_cast<std::int16_t>(table.FP.read_at(position, bytes, count));
}

std::int16_t read_records(DBFCTRL& table, std::int64_t position, std::uint8_t* bytes,
                          std::size_t count, bool in_order) {
    if (table.MODE != TBLFCHANGE) return read_at(table, position, bytes, count);
    // Needed here as well as in read_at, because a request served from memory never gets there.
    if (const std::int16_t result = settle_before_reading(table, position, count);
        result != SUCCESS) {
        return result;
    }
    // Records read out of order come from the file, as everything did before
    // reading ahead: the read-ahead serves only a run of records in order.
    if (!in_order) {
        drop_read_ahead(table);
        return read_at(table, position, bytes, count);
    }
    if (!read_ahead_holds(table, position, count)) {
        if (const std::int16_t result = read_ahead(table, position, count); result != SUCCESS) {
            return result;
        }
    }
    std::memcpy(bytes, table.ahead.data() + (position - table.ahead_at), count);
    return SUCCESS;
}

std::int16_t write_at(DBFCTRL& table, std::int64_t position, const std::uint8_t* bytes,
                      std::size_t count) {
    // Both steps come before the write, so that a write failing part of the way leaves no stale
    // bytes or size behind.
    drop_read_ahead(table);
    forget_end_if_reached(table, position + static_cast<std::int64_t>(count));
    return static_cast<std::int16_t>(table.FP.write_at(position, bytes, count));
}

std::int16_t file_size(DBFCTRL& table, std::int64_t& size) {
    if (table.known_size >= 0) {
        size = table.known_size;
        return SUCCESS;
    }
    return static_cast<std::int16_t>(table.FP.size(size));
}

std::int16_t cut_file_at(DBFCTRL& table, std::int64_t size) {
    drop_read_ahead(table);
    table.known_size = -1;
    // The cut falls at the file position, so the seek must succeed first.
    if (const int result = table.FP.seek(size); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    return static_cast<std::int16_t>(table.FP.truncate());
}

}  // namespace zarn::engine
