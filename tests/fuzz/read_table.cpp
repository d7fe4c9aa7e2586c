/*
 * Opens a table three times through the engine and notes answers that contradict each other or
 * fall out of range. read_table sets the window through a WindowSettings guard and gives each
 * opening a fresh Reader, all adding to one TableReading. Within an opening the order matters: the
 * table's description fills the members that the field lookups check against, the lookups store
 * the widths that the value reads compare with, and the handle is closed last and then tried once
 * more.
 */
#include "tests/fuzz/read_table.h"

#include <algorithm>
#include <limits>

#include "engine/tbxdbf.h"
#include "engine/tbxutil.h"
#include "engine/tbxvar.h"

namespace zarn::testing {

namespace {

namespace engine = zarn::engine;

constexpr std::uint16_t wide_window_records = 64;
// A name that tables seldom hold; when one does, it must be found as any other.
constexpr std::string_view absent_name = "NO SUCH";

// Sets the record window for one opening and puts the settings back after it.
class WindowSettings {
public:
    // The initialisers save both globals before the body overwrites them; the destructor writes
    // them back, on an early exit too.
    WindowSettings(std::uint16_t records, std::uint8_t method)
        : records_(engine::BMSRECCNT), method_(engine::BMSMETHOD) {
        engine::BMSRECCNT = records;
        engine::BMSMETHOD = method;
    }
    ~WindowSettings() {
        engine::BMSRECCNT = records_;
        engine::BMSMETHOD = method_;
    }
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

private:
    std::uint16_t records_ = 0;
    std::uint8_t method_ = 0;
};

// Good for one opening: found_widths_ only grows, so a second read through the same object would
// compare with widths of the first.
class Reader {
public:
    explicit Reader(TableReading& reading) : reading_(reading) {}

    // One opening: 0, or the code of the open that failed.
    std::int16_t read(std::string_view path, std::int16_t mode) {
        const std::int16_t opened = engine::TB_OPENDBF(path, mode, table_);
        if (opened != engine::SUCCESS) {
            promise(table_.is_nil(), "a failed open left a handle");
            return opened;
        }
        read_open_table();
        // The close is expected to clear table_, so a copy is kept to show that the old handle is
        // then refused.
        const engine::DFILE closed = table_;
        promise(engine::TB_CLOSEDBF(table_) == engine::SUCCESS, "a table only read did not close");
        promise(table_.is_nil(), "the close left the handle set");
        std::int32_t count = 0;
        promise(engine::TB_RECCOUNT(closed, count) == engine::TBEBADDBF,
                "a closed handle still answers");
        return engine::SUCCESS;
    }

private:
    void promise(bool kept, std::string_view what) {
        if (!kept) reading_.broken_promises.emplace_back(what);
    }

    void read_open_table() {
        std::uint8_t day = 0;
        std::uint8_t month = 0;
        std::uint8_t year = 0;
        if (engine::TB_GETINFO(table_, reclen_, day, month, year, n_, fields_) != engine::SUCCESS) {
            promise(false, "TB_GETINFO failed on an open table");
            return;
        }
        promise(n_ >= 0 && n_ <= engine::MAXFLDSPERDBF,
                "TB_GETINFO gave a field count out of range");
        // An out-of-range count is already noted above; clamping lets the checks go on without
        // indexing fields_ past MAXFLDSPERDBF entries.
        n_ = std::clamp<std::int16_t>(n_, 0, engine::MAXFLDSPERDBF);
        std::int32_t count = 0;
        promise(engine::TB_RECCOUNT(table_, count) == engine::SUCCESS && count >= 0,
                "TB_RECCOUNT failed on an open table");
        for (std::int16_t k = 0; k < n_; ++k) {
            // One entry per field, -1 included, keeps found_widths_[k] in step with fields_[k].
            found_widths_.push_back(find_field(fields_[static_cast<std::size_t>(k)].FIELDNM, true));
        }
        find_field(absent_name, false);
        read_records(count);
    }

    // Looks a name up; a field found must be called so, lie in the record and
    // match its descriptor. The width of the field found, -1 for none.
    int find_field(std::string_view name, bool held) {
        char type = ' ';
        std::int16_t width = 0;
        std::int16_t dec = 0;
        std::int16_t offset = 0;
        std::int16_t fieldno = 0;
        const std::int16_t found =
            engine::TB_FINDFLD(table_, name, type, width, dec, offset, fieldno);
        if (found == engine::TBENOTFND) {
            promise(!held, "a field was not found by its own name");
            promise(fieldno == 0, "a failed lookup left a field number");
            return -1;
        }
        if (found != engine::SUCCESS || fieldno < 1 || fieldno > n_) {
            promise(false, "TB_FINDFLD gave no field number of the table");
            return -1;
        }
        const engine::DBFIELD& field = fields_[static_cast<std::size_t>(fieldno - 1)];
        // Compares names, not positions, as two fields may share a name and the lookup may then
        // give the other one. The name asked for counts up to its tenth character.
        promise(engine::TB_UP(field.FIELDNM) == engine::TB_UP(name.substr(0, 10)),
                "TB_FINDFLD found a field of another name");
        promise(type == field.DTYPE && width == field.WIDTH,
                "TB_FINDFLD disagrees with the field list");
        // Byte 0 belongs to no field. In a record of 11 bytes, offset 1 and width 10 just fit (1 +
        // 10 = 11), and width 11 does not.
        promise(offset >= 1 && offset + width <= reclen_, "a field lies outside the record");
        return width;
    }

    void read_records(std::int32_t count) {
        std::vector<std::uint8_t> record(reclen_);
        const std::int32_t last = std::min(count, records_read_at_most);
        for (std::int32_t recno = 1; recno <= last; ++recno) {
            std::int16_t status = 0;
            const std::int16_t result = engine::TB_GETREC(table_, recno, record, status);
            if (result != engine::SUCCESS) {
                // Other failures end the loop without a finding, as bad input may give result
                // codes.
                promise(result != engine::TBEEOF, "a record within the count is past the end");
                break;
            }
            promise(status >= -1 && status <= 1, "TB_GETREC gave an unknown status");
            ++reading_.records_read;
            if (recno == 1) read_values(record);
        }
        // No record number lies past the largest one, and count + 1 would overflow.
        if (count == std::numeric_limits<std::int32_t>::max()) return;
        std::int16_t status = 0;
        // Runs after a capped loop too: with 5000 records, 1 to 1000 are read and then 5001 is
        // asked for. The buffer may still hold the last record read, so zeros show that the call
        // cleared it.
        promise(
            engine::TB_GETREC(table_, count + 1, record, status) == engine::TBEEOF &&
                status == -1 &&
                std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0; }),
            "the record after the last was not answered 502 with zeros");
    }

    void read_values(const std::vector<std::uint8_t>& record) {
        for (std::int16_t k = 0; k < n_; ++k) {
            const engine::DBFIELD& field = fields_[static_cast<std::size_t>(k)];
            char type = ' ';
            std::string value;
            const std::int16_t result =
                engine::TB_VALUE(table_, field.FIELDNM, type, record, value);
            // The field read is the one TB_FINDFLD found under that name.
            const int width = found_widths_[static_cast<std::size_t>(k)];
            // A width of -1 means the lookup found nothing, so the value read must fail in the
            // same way.
            promise(result == (width < 0 ? engine::TBENOTFND : engine::SUCCESS),
                    "TB_VALUE and TB_FINDFLD disagree on a name");
            promise(width < 0 || value.size() == static_cast<std::size_t>(width),
                    "TB_VALUE gave a value that is not the field's width");
        }
    }

    TableReading& reading_;
    engine::DFILE table_;
    std::uint16_t reclen_ = 0;
    std::int16_t n_ = 0;
    engine::FIELDS fields_;
    std::vector<int> found_widths_;  // of the field that each name finds
};

}  // namespace

// records_read adds up over the three openings, so it can reach 3 * 1000 = 3000.
TableReading read_table(std::string_view path) {
    TableReading reading;
    {
        const WindowSettings one_record(0, engine::BMSSEQUENT);
        reading.open_result = Reader(reading).read(path, engine::TBLSINGLE);
    }
    {
        const WindowSettings centred(wide_window_records, engine::BMSVIRTDBL);
        // The result codes of these two openings are dropped; their broken promises still reach
        // reading.
        Reader(reading).read(path, engine::TBLSINGLE);
        // Shared, every record is read from the file again, window and all.
        Reader(reading).read(path, engine::TBLSHARED);
    }
    return reading;
}

}  // namespace zarn::testing
