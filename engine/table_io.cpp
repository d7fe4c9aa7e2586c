#include "engine/table_io.h"

#include "engine/file_change.h"

namespace zarn::engine {

namespace {

void forget_end_if_reached(DBFCTRL& table, std::int64_t end) {
    if (end > known_tail_at(table)) table.known_size = -1;
}

}  // namespace

std::int16_t read_at(DBFCTRL& table, std::int64_t position, std::uint8_t* bytes,
                     std::size_t count) {
    // Bytes that a failed change disturbed are put back before they are read.
    if (table.pending_undo &&
        position + static_cast<std::int64_t>(count) > table.pending_undo->at) {
        if (const std::int16_t result = settle_pending_undo(table); result != SUCCESS) {
            return result;
        }
    }
    if (const int result = table.FP.seek(position); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    return static_cast<std::int16_t>(table.FP.read(bytes, count));
}

std::int16_t write_at(DBFCTRL& table, std::int64_t position, const std::uint8_t* bytes,
                      std::size_t count) {
    forget_end_if_reached(table, position + static_cast<std::int64_t>(count));
    if (const int result = table.FP.seek(position); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    return static_cast<std::int16_t>(table.FP.write(bytes, count));
}

std::int16_t file_size(DBFCTRL& table, std::int64_t& size) {
    if (table.known_size >= 0) {
        size = table.known_size;
        return SUCCESS;
    }
    return static_cast<std::int16_t>(table.FP.size(size));
}

std::int16_t cut_file_at(DBFCTRL& table, std::int64_t size) {
    table.known_size = -1;
    if (const int result = table.FP.seek(size); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    return static_cast<std::int16_t>(table.FP.truncate());
}

}  // namespace zarn::engine
