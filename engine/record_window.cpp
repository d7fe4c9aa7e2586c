#include "engine/record_window.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/table_io.h"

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

// Places the window at `first` to hold `held` records, of which it reads the
// first `reading` from the file; it is empty after a failure.
std::int16_t load_window(DBFCTRL& table, std::int64_t first, std::int64_t held,
                         std::int64_t reading, bool in_order) {
    // Until the read has succeeded the window's bytes belong to no record.
    table.FIRSTBUFREC = first;
    table.RECSINBUF = 0;
    table.recs_loaded = 0;
    if (reading > 0) {
        if (const std::int16_t result =
                read_records(table, record_position(table, first), table.RECBUF.data(),
                             static_cast<std::size_t>(reading * record_length(table)), in_order);
            result != SUCCESS) {
            return result;
        }
    }
    table.RECSINBUF = static_cast<std::int32_t>(held);
    table.recs_loaded = static_cast<std::int32_t>(reading);
    return SUCCESS;
}

// How many records a window placed at `first` holds.
std::int64_t records_from(const DBFCTRL& table, std::int64_t first) {
    return std::clamp<std::int64_t>(std::int64_t{table.RCNT} - first + 1, 0, table.BUFRECCNT);
}

// Reads the records that the window holds but has not read yet. A failure
// leaves it holding those it has.
std::int16_t complete_window(DBFCTRL& table) {
    if (table.recs_loaded >= table.RECSINBUF) return SUCCESS;
    const std::int64_t from = table.FIRSTBUFREC + table.recs_loaded;
    const std::int16_t result = read_records(
        table, record_position(table, from), window_place(table, from),
        static_cast<std::size_t>((table.RECSINBUF - table.recs_loaded) * record_length(table)),
        true);
    if (result != SUCCESS) {
        table.RECSINBUF = table.recs_loaded;
        return result;
    }
    table.recs_loaded = table.RECSINBUF;
    return SUCCESS;
}

// Refills the window by the table's method so that it holds `recno`.
std::int16_t reload(DBFCTRL& table, std::int32_t recno, bool in_order) {
    return table.BUFMETHOD == BMSVIRTDBL ? RELOADVIRTDBL(table, recno, in_order)
                                         : RELOADSEQUENT(table, recno, in_order);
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

std::int16_t LOADBUFFER(DBFCTRL& table, std::int32_t first, bool in_order) {
    const std::int64_t held = records_from(table, first);
    return load_window(table, first, held, held, in_order);
}

std::int16_t FLUSHBUFFER(DBFCTRL& table) {
    if (table.recs_loaded > 0) {
        if (const std::int16_t result =
                write_at(table, record_position(table, table.FIRSTBUFREC), table.RECBUF.data(),
                         static_cast<std::size_t>(table.recs_loaded * record_length(table)));
            result != SUCCESS) {
            return result;
        }
    }
    table.DIRTYFLAG = false;
    return SUCCESS;
}

void BUFFERTOREC(const DBFCTRL& table, std::int32_t recno, std::span<std::uint8_t> rec) {
    const auto from = table.RECBUF.begin() + (recno - table.FIRSTBUFREC) * record_length(table);
    std::copy(from, from + record_length(table), rec.begin());
}

std::int16_t RELOADSEQUENT(DBFCTRL& table, std::int32_t recno, bool in_order) {
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    // The window starts at the record for the records that follow it: read
    // with it when the reading goes on in order, when an access reaches them
    // otherwise.
    const std::int64_t held = records_from(table, recno);
    return load_window(table, recno, held, in_order ? held : std::min<std::int64_t>(held, 1),
                       in_order);
}

std::int16_t RELOADVIRTDBL(DBFCTRL& table, std::int32_t recno, bool in_order) {
    std::int64_t first = std::max<std::int64_t>(1, std::int64_t{recno} - table.BUFRECCNT / 2);
    std::int64_t last = first + table.BUFRECCNT - 1;
    if (last > table.RCNT) {
        last = table.RCNT;
        first = std::max<std::int64_t>(1, last - table.BUFRECCNT + 1);
    }
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    if (const std::int16_t result = LOADBUFFER(table, static_cast<std::int32_t>(first), in_order);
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
    table.recs_loaded = 0;
    return SUCCESS;
}

void keep_window_before(DBFCTRL& table, std::int64_t recno) {
    if (table.FIRSTBUFREC >= recno) {
        table.FIRSTBUFREC = recno;
        table.RECSINBUF = 0;
    } else {
        const std::int64_t before = recno - table.FIRSTBUFREC;
        table.RECSINBUF =
            static_cast<std::int32_t>(std::min<std::int64_t>(table.RECSINBUF, before));
    }
    table.recs_loaded = std::min(table.recs_loaded, table.RECSINBUF);
}

std::int16_t fetch_record(DBFCTRL& table, std::int32_t recno, std::uint8_t*& place) {
    // In order: the record after the window's last, or after the one accessed
    // before.
    const bool in_order = recno == table.FIRSTBUFREC + table.RECSINBUF ||
                          std::int64_t{recno} == std::int64_t{table.CURREC} + 1;
    table.CURREC = recno;
    // A shared table written through is read from the file every time: another
    // program may have changed it.
    const bool always_refill = table.write_through && table.MODE != TBLFCHANGE;
    if (always_refill || !window_holds(table, recno)) {
        if (const std::int16_t result = reload(table, recno, in_order); result != SUCCESS) {
            return result;
        }
    } else if (recno >= table.FIRSTBUFREC + table.recs_loaded) {
        if (const std::int16_t result = complete_window(table); result != SUCCESS) return result;
    }
    place = window_place(table, recno);
    return SUCCESS;
}

std::int16_t window_to(DBFCTRL& table, std::int64_t recno) {
    if (window_takes(table, recno)) {
        // The records before the place are read first, so that the window's
        // changes stay within what it has read.
        return recno > table.FIRSTBUFREC + table.recs_loaded ? complete_window(table) : SUCCESS;
    }
    return recno > table.RCNT ? empty_window_at(table, recno)
                              : reload(table, static_cast<std::int32_t>(recno), false);
}

void put_in_window(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec) {
    std::uint8_t* place = window_place(table, recno);
    if (rec != nullptr) std::memmove(place, rec, static_cast<std::size_t>(record_length(table)));
    const auto through = static_cast<std::int32_t>(recno - table.FIRSTBUFREC + 1);
    table.RECSINBUF = std::max(table.RECSINBUF, through);
    table.recs_loaded = std::max(table.recs_loaded, through);
}

void hold_in_window(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec) {
    if (!window_takes(table, recno) || recno > table.FIRSTBUFREC + table.recs_loaded) {
        table.FIRSTBUFREC = recno;
        table.RECSINBUF = 0;
        table.recs_loaded = 0;
    }
    put_in_window(table, recno, rec);
}

std::int16_t store_record(DBFCTRL& table, std::int64_t recno, const std::uint8_t* rec) {
    if (recno < 1 || recno > std::int64_t{table.RCNT} + 1) return TBEEOF;
    if (const std::int16_t moved = window_to(table, recno); moved != SUCCESS) return moved;
    put_in_window(table, recno, rec);
    table.DIRTYFLAG = true;
    std::int16_t result = SUCCESS;
    if (table.write_through) {
        result = write_at(table, record_position(table, recno), window_place(table, recno),
                          static_cast<std::size_t>(record_length(table)));
        // A failed write leaves the window marked as changed, so that writing
        // it back later tries again.
        if (result == SUCCESS) table.DIRTYFLAG = false;
    }
    if (result == SUCCESS) {
        table.DBFCHANGED = true;
        table.CURREC = static_cast<std::int32_t>(recno);
    }
    return result;
}

}  // namespace zarn::engine
