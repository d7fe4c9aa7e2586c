// Reading, writing, appending, inserting and removing records.

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <new>
#include <vector>

#include "engine/dbf_layout.h"
#include "engine/dbfctrl.h"
#include "engine/file_change.h"
#include "engine/record_window.h"
#include "engine/tbxdbf.h"
#include "platform/dos_codes.h"

namespace zarn::engine {

namespace {

constexpr auto dos_short_read = static_cast<std::int16_t>(dos::code::disk_read_error);
constexpr std::array<std::uint8_t, 5> end_marks{
    end_of_file_mark, end_of_file_mark, end_of_file_mark, end_of_file_mark, end_of_file_mark};

std::int16_t status_of(std::uint8_t mark) {
    if (mark == ' ') return 0;
    if (mark == '*') return 1;
    return -1;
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

// A record appended to a table written through: the record and five end
// marks after it, then the header with the new count, all or nothing.
std::int16_t append_written_through(DBFCTRL& table, const std::uint8_t* rec) {
    const std::int64_t recno = std::int64_t{table.RCNT} + 1;
    if (const std::int16_t result = window_to(table, recno); result != SUCCESS) return result;
    const std::size_t length = table.HDR.RECLEN;
    // The handle's own buffers, reused from append to append.
    std::vector<std::uint8_t>& bytes = table.appended;
    bytes.assign(rec, rec + length);
    bytes.insert(bytes.end(), end_marks.begin(), end_marks.end());
    const FileChange change{record_position(table, recno), static_cast<std::int64_t>(bytes.size())};
    FileUndo& undo = table.append_undo;
    if (const std::int16_t result = keep_before(table, change, undo); result != SUCCESS) {
        return result;
    }
    DBFHDR header = table.HDR;
    ++header.RECCNT;
    if (const std::int16_t result = carry_out(table, change, bytes, undo, &header, table.RCNT + 1);
        result != SUCCESS) {
        return result;
    }
    put_in_window(table, recno, rec);
    table.HDR = header;
    ++table.RCNT;
    table.DBFCHANGED = true;
    table.CURREC = static_cast<std::int32_t>(recno);
    return SUCCESS;
}

std::int16_t append(DBFCTRL& table, const std::uint8_t* rec) {
    if (table.RCNT == std::numeric_limits<std::int32_t>::max()) return TBEBADREC;
    if (table.write_through) return append_written_through(table, rec);
    // Without write-through the record waits in the window, and the header
    // for the close.
    if (const std::int16_t result = store_record(table, std::int64_t{table.RCNT} + 1, rec);
        result != SUCCESS) {
        return result;
    }
    ++table.RCNT;
    ++table.HDR.RECCNT;
    return SUCCESS;
}

// Moves records `recno` to the last one up by one place and puts `rec` at
// `recno`, with five end marks after the new last record; the header follows
// with write-through.
std::int16_t insert(DBFCTRL& table, std::int32_t recno, const std::uint8_t* rec) {
    // What the window holds back goes to the file first, so that the records
    // moved are the file's.
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    const std::size_t length = table.HDR.RECLEN;
    const auto moved = static_cast<std::size_t>(table.RCNT - recno + 1) * length;
    const FileChange change{record_position(table, recno),
                            static_cast<std::int64_t>(length + moved + end_marks.size())};
    FileUndo undo;
    if (const std::int16_t result = keep_before(table, change, undo); result != SUCCESS) {
        return result;
    }
    if (undo.bytes.size() < moved) return dos_short_read;
    std::vector<std::uint8_t> bytes(rec, rec + length);
    bytes.insert(bytes.end(), undo.bytes.begin(),
                 undo.bytes.begin() + static_cast<std::ptrdiff_t>(moved));
    bytes.insert(bytes.end(), end_marks.begin(), end_marks.end());
    DBFHDR header = table.HDR;
    ++header.RECCNT;
    if (const std::int16_t result = carry_out(
            table, change, bytes, undo, table.write_through ? &header : nullptr, table.RCNT + 1);
        result != SUCCESS) {
        return result;
    }
    keep_window_before(table, recno);
    hold_in_window(table, recno, rec);
    table.HDR = header;
    ++table.RCNT;
    table.DBFCHANGED = true;
    table.CURREC = recno;
    return SUCCESS;
}

// Moves the records after `recno` down by one place, writes one end mark
// after the new last record and cuts the file there (passed over when it
// fails), and writes the header.
std::int16_t remove(DBFCTRL& table, std::int32_t recno) {
    if (const std::int16_t result = flush_if_dirty(table); result != SUCCESS) return result;
    const std::size_t length = table.HDR.RECLEN;
    const auto moved = static_cast<std::size_t>(table.RCNT - recno) * length;
    const FileChange change{record_position(table, recno), static_cast<std::int64_t>(moved), true};
    FileUndo undo;
    if (const std::int16_t result = keep_before(table, change, undo); result != SUCCESS) {
        return result;
    }
    if (undo.bytes.size() < moved + length) return dos_short_read;
    const std::vector<std::uint8_t> bytes(
        undo.bytes.begin() + static_cast<std::ptrdiff_t>(length),
        undo.bytes.begin() + static_cast<std::ptrdiff_t>(length + moved));
    DBFHDR header = table.HDR;
    --header.RECCNT;
    if (const std::int16_t result = carry_out(table, change, bytes, undo, &header, table.RCNT - 1);
        result != SUCCESS) {
        return result;
    }
    keep_window_before(table, recno);
    table.HDR = header;
    --table.RCNT;
    table.DBFCHANGED = true;
    return SUCCESS;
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
    if (const std::int16_t result = settle_pending_undo(*control); result != SUCCESS) {
        return result;
    }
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
    if (const std::int16_t result = settle_pending_undo(*control); result != SUCCESS) {
        return result;
    }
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
    if (recno < 1 || recno > control->RCNT) return TBEBADREC;
    if (const std::int16_t result = settle_pending_undo(*control); result != SUCCESS) {
        return result;
    }
    try {
        return remove(*control, recno);
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
}

}  // namespace zarn::engine
