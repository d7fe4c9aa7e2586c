// Reading, writing, appending, inserting and removing records.

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <new>
#include <vector>

#include "engine/dbf_layout.h"
#include "engine/dbfctrl.h"
#include "engine/record_window.h"
#include "engine/tbxdbf.h"

namespace zarn::engine {

namespace {

constexpr std::array<std::uint8_t, 5> end_marks{
    end_of_file_mark, end_of_file_mark, end_of_file_mark, end_of_file_mark, end_of_file_mark};

std::int16_t status_of(std::uint8_t mark) {
    if (mark == ' ') return 0;
    if (mark == '*') return 1;
    return -1;
}

std::int16_t write_at(DBFCTRL& table, std::int64_t position, const std::uint8_t* bytes,
                      std::size_t count) {
    if (const int result = table.FP.seek(position); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    return static_cast<std::int16_t>(table.FP.write(bytes, count));
}

// The five end-of-file bytes right after record `recno`.
std::int16_t write_end_marks_after(DBFCTRL& table, std::int64_t recno) {
    return write_at(table, record_position(table, recno + 1), end_marks.data(), end_marks.size());
}

// Whether the caller's record lies in the window, which moving the window
// would overwrite.
bool aliases_window(const DBFCTRL& table, std::span<const std::uint8_t> rec) {
    const std::less<const std::uint8_t*> before;
    const std::uint8_t* window = table.RECBUF.data();
    return !before(rec.data(), window) && before(rec.data(), window + table.RECBUF.size());
}

// The caller's record, copied aside when it lies in the window.
const std::uint8_t* steady_record(const DBFCTRL& table, std::span<const std::uint8_t> rec,
                                  std::vector<std::uint8_t>& copy) {
    if (!aliases_window(table, rec)) return rec.data();
    copy.assign(rec.begin(), rec.begin() + table.HDR.RECLEN);
    return copy.data();
}

// Empties the window after the last record, as a read outside the table does.
std::int16_t leave_table(DBFCTRL& table) {
    return empty_window_at(table, std::int64_t{table.RCNT} + 1);
}

std::int16_t append(DBFCTRL& table, const std::uint8_t* rec) {
    if (table.RCNT == std::numeric_limits<std::int32_t>::max()) return TBEBADREC;
    const bool was_dirty = table.DIRTYFLAG;
    if (const std::int16_t result = store_record(table, std::int64_t{table.RCNT} + 1, rec);
        result != SUCCESS) {
        // The record is not counted, so the window does not keep it.
        clip_window(table);
        table.DIRTYFLAG = table.DIRTYFLAG && was_dirty;
        return result;
    }
    ++table.RCNT;
    ++table.HDR.RECCNT;
    if (!table.write_through) return SUCCESS;
    if (const std::int16_t result = write_end_marks_after(table, table.RCNT); result != SUCCESS) {
        return result;
    }
    return write_header(table);
}

std::int16_t insert(DBFCTRL& table, std::int32_t recno, const std::uint8_t* rec) {
    std::vector<std::uint8_t> moving;
    try {
        moving.resize(table.HDR.RECLEN);
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
    const std::int32_t last = table.RCNT;
    std::int16_t result = SUCCESS;
    for (std::int32_t i = last; i >= recno; --i) {
        std::uint8_t* place = nullptr;
        result = fetch_record(table, i, place);
        if (result != SUCCESS) break;
        std::copy_n(place, moving.size(), moving.begin());
        result = store_record(table, std::int64_t{i} + 1, moving.data());
        if (result == SUCCESS && i == last) {
            result = write_end_marks_after(table, std::int64_t{i} + 1);
        }
        if (result != SUCCESS) break;
    }
    if (result == SUCCESS) result = store_record(table, recno, rec);
    if (result != SUCCESS) {
        // The records moved so far stay moved; the count is unchanged.
        clip_window(table);
        return result;
    }
    ++table.RCNT;
    ++table.HDR.RECCNT;
    return table.write_through ? write_header(table) : SUCCESS;
}

}  // namespace

std::int16_t TB_GETREC(DFILE table, std::int32_t recno, std::span<std::uint8_t> rec,
                       std::int16_t& status) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    if (rec.size() < control->HDR.RECLEN) return TBEERROR;
    const auto length = static_cast<std::ptrdiff_t>(control->HDR.RECLEN);
    if (recno < 1 || recno > control->RCNT) {
        if (const std::int16_t result = leave_table(*control); result != SUCCESS) return result;
        std::fill(rec.begin(), rec.begin() + length, std::uint8_t{0});
        status = -1;
        return TBEEOF;
    }
    std::uint8_t* place = nullptr;
    if (const std::int16_t result = fetch_record(*control, recno, place); result != SUCCESS) {
        return result;
    }
    BUFFERTOREC(*control, recno, rec);
    status = status_of(place[0]);
    return SUCCESS;
}

std::int16_t TB_GETREC(DFILE table, std::int32_t recno, std::uint8_t*& rec, std::int16_t& status) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    rec = nullptr;
    if (!control->return_pointer) return TBEERROR;
    if (recno < 1 || recno > control->RCNT) {
        if (const std::int16_t result = leave_table(*control); result != SUCCESS) return result;
        status = -1;
        return TBEEOF;
    }
    std::uint8_t* place = nullptr;
    if (const std::int16_t result = fetch_record(*control, recno, place); result != SUCCESS) {
        return result;
    }
    rec = place;
    status = status_of(place[0]);
    return SUCCESS;
}

std::int16_t TB_UPDR(DFILE table, std::int32_t recno, std::span<const std::uint8_t> rec) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    if (rec.size() < control->HDR.RECLEN) return TBEERROR;
    if (control->return_pointer && recno >= 1 && recno <= control->RCNT) {
        return store_record(*control, recno, nullptr);
    }
    try {
        std::vector<std::uint8_t> copy;
        return store_record(*control, recno, steady_record(*control, rec, copy));
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
}

std::int16_t TB_PUTREC(DFILE table, std::int32_t recno, std::span<const std::uint8_t> rec) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    if (rec.size() < control->HDR.RECLEN) return TBEERROR;
    if (recno != DBAPPEND && (recno < 1 || recno > control->RCNT)) return TBEBADREC;
    try {
        std::vector<std::uint8_t> copy;
        const std::uint8_t* record = steady_record(*control, rec, copy);
        return recno == DBAPPEND ? append(*control, record) : insert(*control, recno, record);
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
}

std::int16_t TB_RMVREC(DFILE table, std::int32_t recno) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    DBFCTRL& t = *control;
    if (recno < 1 || recno > t.RCNT) return TBEBADREC;
    std::vector<std::uint8_t> moving;
    try {
        moving.resize(t.HDR.RECLEN);
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
    for (std::int32_t i = recno; i < t.RCNT; ++i) {
        std::uint8_t* place = nullptr;
        std::int16_t result = fetch_record(t, i + 1, place);
        if (result != SUCCESS) return result;
        std::copy_n(place, moving.size(), moving.begin());
        result = store_record(t, i, moving.data());
        if (result != SUCCESS) return result;
    }
    --t.RCNT;
    --t.HDR.RECCNT;
    // The window gives up the record that no longer exists, so that a later
    // append into that place cannot take it past its capacity.
    clip_window(t);
    // One end-of-file byte after the new last record, and the file cut there.
    // A failure here does not stop the removal.
    constexpr std::uint8_t mark = end_of_file_mark;
    if (write_at(t, record_position(t, std::int64_t{t.RCNT} + 1), &mark, 1) == SUCCESS) {
        t.FP.truncate();
    }
    return write_header(t);
}

}  // namespace zarn::engine
