#include "engine/record_window.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zarn::engine {

namespace {

std::int64_t record_length(const DBFCTRL& table) { return table.HDR.RECLEN; }

std::uint8_t* window_place(DBFCTRL& table, std::int64_t recno) {
    return table.RECBUF.data() + (recno - table.FIRSTBUFREC) * record_length(table);
}

bool window_holds(const DBFCTRL& table, std::int64_t recno) {
    return recno >= table.FIRSTBUFREC && recno < table.FIRSTBUFREC + table.RECSINBUF;
}

// Whether record `recno` can be written into the window where it stands: a
// place the window holds, or the one right after its last, within capacity.
bool window_takes(const DBFCTRL& table, std::int64_t recno) {
    return recno >= table.FIRSTBUFREC && recno <= table.FIRSTBUFREC + table.RECSINBUF &&
           recno - table.FIRSTBUFREC < table.BUFRECCNT;
}

// Refills the window by the table's method so that it holds `recno`.
std::int16_t reload(DBFCTRL& table, std::int32_t recno) {
    return table.BUFMETHOD == BMSVIRTDBL ? RELOADVIRTDBL(table, recno)
                                         : RELOADSEQUENT(table, recno);
}

}  // namespace

std::int16_t SETUPBUFFER(DBFCTRL& table) {
    const std::int64_t length = record_length(table);
    table.BUFMETHOD = BMSMETHOD;
    table.return_pointer = BMSRTNPTR;
    table.write_through = BMSAUTOBACKUP;
    std::int64_t capacity = BMSRECCNT;
    if (capacity == 0) capacity = std::max<std::int64_t>(BMSBUFSZ, length) / length;
    if (capacity * length > largest_window_bytes) return TBEMEMERR;
    table.BUFRECCNT = static_cast<std::int32_t>(capacity);
    table.BUFFSIZE = static_cast<std::uint16_t>(capacity * length);
    try {
        table.RECBUF.assign(table.BUFFSIZE, 0);
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
    if (const std::int16_t result = LOADBUFFER(table, 1); result != SUCCESS) {
        table.RECBUF = {};
        return result;
    }
    table.LASTBUFREC = table.RECSINBUF;
    return SUCCESS;
}

std::int16_t LOADBUFFER(DBFCTRL& table, std::int32_t first) {
    const std::int64_t wanted =
        std::clamp<std::int64_t>(std::int64_t{table.RCNT} - first + 1, 0, table.BUFRECCNT);
    // Until the read has succeeded the window's bytes belong to no record.
    table.FIRSTBUFREC = first;
    table.RECSINBUF = 0;
    if (wanted == 0) return SUCCESS;
    if (const int result = table.FP.seek(record_position(table, first)); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    const int result =
        table.FP.read(table.RECBUF.data(), static_cast<std::size_t>(wanted * record_length(table)));
    if (result != 0) return static_cast<std::int16_t>(result);
    table.RECSINBUF = static_cast<std::int32_t>(wanted);
    return SUCCESS;
}

std::int16_t FLUSHBUFFER(DBFCTRL& table) {
    if (table.RECSINBUF > 0) {
        if (const int result = table.FP.seek(record_position(table, table.FIRSTBUFREC));
            result != 0) {
            return static_cast<std::int16_t>(result);
        }
        const int result = table.FP.write(
            table.RECBUF.data(), static_cast<std::size_t>(table.RECSINBUF * record_length(table)));
        if (result != 0) return static_cast<std::int16_t>(result);
    }
    table.DIRTYFLAG = false;
    return SUCCESS;
}

void BUFFERTOREC(const DBFCTRL& table, std::int32_t recno, std::span<std::uint8_t> rec) {
    const auto from = table.RECBUF.begin() + (recno - table.FIRSTBUFREC) * record_length(table);
    std::copy(from, from + record_length(table), rec.begin());
}

std::int16_t RELOADSEQUENT(DBFCTRL& table, std::int32_t recno) {
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    return LOADBUFFER(table, recno);
}

std::int16_t RELOADVIRTDBL(DBFCTRL& table, std::int32_t recno) {
    std::int64_t first = std::max<std::int64_t>(1, std::int64_t{recno} - table.BUFRECCNT / 2);
    std::int64_t last = first + table.BUFRECCNT - 1;
    if (last > table.RCNT) {
        last = table.RCNT;
        first = std::max<std::int64_t>(1, last - table.BUFRECCNT + 1);
    }
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    if (const std::int16_t result = LOADBUFFER(table, static_cast<std::int32_t>(first));
        result != SUCCESS) {
        return result;
    }
    table.LASTBUFREC = static_cast<std::int32_t>(last);
    return SUCCESS;
}

std::int16_t flush_if_dirty(DBFCTRL& table) {
    return table.DIRTYFLAG ? FLUSHBUFFER(table) : SUCCESS;
}

std::int16_t empty_window_at(DBFCTRL& table, std::int64_t recno) {
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    table.FIRSTBUFREC = recno;
    table.RECSINBUF = 0;
    return SUCCESS;
}

void clip_window(DBFCTRL& table) {
    const std::int64_t within = std::int64_t{table.RCNT} - table.FIRSTBUFREC + 1;
    table.RECSINBUF =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(within, 0, table.RECSINBUF));
    if (table.RECSINBUF == 0) table.DIRTYFLAG = false;
}

std::int16_t fetch_record(DBFCTRL& table, std::int32_t recno, std::uint8_t*& place) {
    table.CURREC = recno;
    // A shared table written through is read from the file every time: another
    // program may have changed it.
    const bool always_refill = table.write_through && table.MODE != TBLFCHANGE;
    if (always_refill || !window_holds(table, recno)) {
        if (const std::int16_t result = reload(table, recno); result != SUCCESS) return result;
    }
    place = window_place(table, recno);
    return SUCCESS;
}

std::int16_t store_record(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec) {
    if (recno < 1 || recno > std::int64_t{table.RCNT} + 1) return TBEEOF;
    if (!window_takes(table, recno)) {
        const std::int16_t moved = recno > table.RCNT
                                       ? empty_window_at(table, recno)
                                       : reload(table, static_cast<std::int32_t>(recno));
        if (moved != SUCCESS) return moved;
    }
    std::uint8_t* place = window_place(table, recno);
    const std::int64_t length = record_length(table);
    if (rec != nullptr) std::memmove(place, rec, static_cast<std::size_t>(length));
    table.RECSINBUF =
        std::max(table.RECSINBUF, static_cast<std::int32_t>(recno - table.FIRSTBUFREC + 1));
    table.DIRTYFLAG = true;
    int result = SUCCESS;
    if (table.write_through) {
        result = table.FP.seek(record_position(table, recno));
        if (result == 0) result = table.FP.write(place, static_cast<std::size_t>(length));
        // A failed write leaves the window marked as changed, so that writing
        // it back later tries again.
        if (result == 0) table.DIRTYFLAG = false;
    }
    if (result == SUCCESS) {
        table.DBFCHANGED = true;
        table.CURREC = static_cast<std::int32_t>(recno);
    }
    return static_cast<std::int16_t>(result);
}

}  // namespace zarn::engine
