/*
 * Turns a fuzzer's bytes into a run of changes to one table and checks the engine against a model
 * of the records in memory. change_table decodes the settings, puts them in force and lets a
 * Changer open the table, load the model, carry out the steps and close. Each change reaches the
 * model once the engine has accepted it, and a mismatch is noted as a broken promise while the run
 * goes on. After the last close the file's bytes and a fresh open are held against the model.
 * split_change_input has to agree with the run on the script's layout.
 */
#include "tests/fuzz/change_table.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/tbxdbf.h"
#include "engine/tbxlock.h"
#include "engine/tbxvar.h"

namespace zarn::testing {

namespace {

namespace engine = zarn::engine;

constexpr std::size_t script_head = 3;  // settings, window, steps
// The kind of step, then two arguments whose meaning depends on the kind.
constexpr std::size_t step_size = 3;
constexpr int most_steps = 48;
// Used as a modulus, so windows of 0 to 69 records occur.
constexpr std::uint16_t largest_window = 70;
constexpr std::size_t header_size = 32;
// The record count takes the four bytes 4 to 7 of the header, lowest byte first.
constexpr std::size_t count_at = 4;
// Tables with more records are opened and changed, but not modelled record
// by record: a fuzzer's inputs seldom hold so many.
constexpr std::int32_t most_modelled_records = 5000;

using Record = std::vector<std::uint8_t>;

// The order is the encoding: a script byte modulo step_kinds picks the kind. Moving or adding an
// entry changes what existing inputs do, and step_kinds has to match the number of entries.
enum class Step : std::uint8_t { append, insert, update, remove, read, put_value, reopen, lock };
constexpr int step_kinds = 8;

// The defaults serve two purposes: they apply when a script is too short to hold settings, and
// check_reopened reads the finished table with them.
struct Settings {
    std::int16_t mode = engine::TBLSINGLE;
    std::uint8_t method = engine::BMSSEQUENT;
    bool write_through = true;
    std::uint16_t window = 0;
};

// One byte carries three choices, taken off by division. For 32, the mode is 32 % 3 = 2, the
// method is 10 % 3 = 1, and 32 / 9 = 3 turns write-through off.
Settings settings_of(std::span<const std::uint8_t> script) {
    Settings settings;
    if (script.size() < script_head) return settings;
    const std::uint8_t bits = script[0];
    settings.mode = static_cast<std::int16_t>(bits % 3);
    settings.method = static_cast<std::uint8_t>((bits / 3) % 3);
    settings.write_through = (bits / 9) % 4 != 3;  // mostly written through, as the system runs
    settings.window = static_cast<std::uint16_t>(script[1] % largest_window);
    return settings;
}

// The engine's settings for the openings of one run, put back after it.
class EngineSettings {
public:
    // The old values are saved in the initialiser list, before the body overwrites them. The
    // engine takes its settings from globals, so an object of this class has to live across every
    // open that is meant to use them.
    explicit EngineSettings(const Settings& settings)
        : records_(engine::BMSRECCNT),
          bytes_(engine::BMSBUFSZ),
          method_(engine::BMSMETHOD),
          write_through_(engine::BMSAUTOBACKUP),
          pointer_(engine::BMSRTNPTR) {
        engine::BMSRECCNT = settings.window;
        engine::BMSBUFSZ = 0;
        engine::BMSMETHOD = settings.method;
        engine::BMSAUTOBACKUP = settings.write_through;
        // With pointers on, TB_UPDR would write the window's own record and ignore the one passed
        // in, and the model would no longer match.
        engine::BMSRTNPTR = false;
    }
    ~EngineSettings() {
        engine::BMSRECCNT = records_;
        engine::BMSBUFSZ = bytes_;
        engine::BMSMETHOD = method_;
        engine::BMSAUTOBACKUP = write_through_;
        engine::BMSRTNPTR = pointer_;
    }
    // A copy would put the old settings back a second time, at the wrong moment.
    EngineSettings(const EngineSettings&) = delete;
    EngineSettings& operator=(const EngineSettings&) = delete;

private:
    std::uint16_t records_;
    std::uint16_t bytes_;
    std::uint8_t method_;
    bool write_through_;
    bool pointer_;
};

// A file that cannot be read gives an empty string; the callers notice it by the size.
std::string file_contents(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Needs at least 8 bytes, which the caller checks. Each char is made unsigned first, or a byte
// above 0x7F would spread its sign over the higher ones. The bytes 2C 01 00 00 give 44 + 256 =
// 300.
std::uint32_t count_in(const std::string& bytes) {
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        count |= std::uint32_t{static_cast<std::uint8_t>(bytes[count_at + i])} << (8 * i);
    }
    return count;
}

std::int16_t status_of(std::uint8_t mark) {
    if (mark == ' ') return 0;
    if (mark == '*') return 1;
    return -1;
}

// Keeps one rule throughout: model_ holds the records the engine should have, with record r at
// index r - 1, and it changes only after the engine has reported success. Its size is therefore
// the count expected from the engine.
class Changer {
public:
    Changer(std::string_view path, const std::string& host_path, TableChanging& changing)
        : path_(path), host_path_(host_path), changing_(changing) {}

    void run(std::span<const std::uint8_t> script, const Settings& settings) {
        settings_ = settings;
        // Taken before the open, so that the header and the size are those from before the engine
        // could write anything.
        const std::string before = file_contents(host_path_);
        changing_.open_result = engine::TB_OPENDBF(path_, settings.mode, table_);
        // A fuzzed table may well be refused, and that is no broken promise. The only demand is
        // that no handle is left.
        if (changing_.open_result != engine::SUCCESS) {
            promise(table_.is_nil(), "a failed open left a handle");
            return;
        }
        // A table that is not modelled still has to close properly, but its file is not compared.
        if (!learn_table(before)) {
            close();
            return;
        }
        // Limited both by the script's step byte, 0 to 48, and by the whole steps present: 7 bytes
        // after the head hold 2 steps, and the last byte is ignored.
        const std::size_t steps =
            script.size() < script_head
                ? 0
                : std::min<std::size_t>(script[2] % (most_steps + 1),
                                        (script.size() - script_head) / step_size);
        // The handle becomes nil when a reopen step closes the table but cannot open it again; the
        // steps left then have no table to work on.
        for (std::size_t i = 0; i < steps && !table_.is_nil(); ++i) {
            const std::uint8_t* step = script.data() + script_head + i * step_size;
            do_step(static_cast<Step>(step[0] % step_kinds), step[1], step[2]);
            ++changing_.steps_done;
        }
        if (table_.is_nil()) return;
        // The file is looked at only after a successful close, because without write-through the
        // last changes may still be in the window.
        if (!close()) return;
        check_file();
    }

private:
    // Notes the broken promise and returns, so one early mismatch can bring further messages after
    // it.
    void promise(bool kept, std::string_view what) {
        if (!kept) changing_.broken_promises.emplace_back(what);
    }

    // The cast cannot overflow: the model starts with at most 5000 records and each of the at most
    // 48 steps adds no more than one.
    std::int32_t count() const { return static_cast<std::int32_t>(model_.size()); }

    // The field list, the record length and the records at the open.
    bool learn_table(const std::string& before) {
        std::uint8_t day = 0;
        std::uint8_t month = 0;
        std::uint8_t year = 0;
        std::int16_t n = 0;
        if (engine::TB_GETINFO(table_, reclen_, day, month, year, n, fields_) != engine::SUCCESS) {
            promise(false, "TB_GETINFO failed on an open table");
            return false;
        }
        // Keeps the count within the field array, since put_value picks a field by a remainder of
        // it.
        field_count_ = std::clamp<std::int16_t>(n, 0, engine::MAXFLDSPERDBF);
        std::int32_t held = 0;
        promise(engine::TB_RECCOUNT(table_, held) == engine::SUCCESS, "TB_RECCOUNT failed");
        if (before.size() < header_size) return false;
        header_ = before.substr(0, header_size);
        // The header's length is in bytes 8 and 9, the low byte first: 65 and 1 give 65 + 256 =
        // 321.
        header_length_ = static_cast<std::uint8_t>(before[8]) |
                         (static_cast<std::size_t>(static_cast<std::uint8_t>(before[9])) << 8);
        // A count the file cannot hold would send appends far past its end.
        promise(header_length_ + static_cast<std::uint64_t>(held) * reclen_ <= before.size(),
                "a table opened whose file cannot hold the records it counts");
        // Stands after the promise above, so that the count of a large table is still checked
        // against its file before the modelling is given up.
        if (held > most_modelled_records) return false;
        initial_size_ = before.size();
        Record record(reclen_);
        for (std::int32_t recno = 1; recno <= held; ++recno) {
            std::int16_t status = 0;
            if (engine::TB_GETREC(table_, recno, record, status) != engine::SUCCESS) {
                promise(false, "a record within the count of an open table cannot be read");
                return false;
            }
            // Stores a copy, since the next round reads into the same buffer.
            model_.push_back(record);
        }
        most_records_ = held;
        return true;
    }

    // A third of the values of a give a deletion mark. The text is a run of letters that starts at
    // a place set by b, so shifted bytes show up: with b = 24 it begins Z, A, B.
    Record new_record(std::uint8_t a, std::uint8_t b) const {
        Record record(reclen_);
        record[0] = a % 3 == 0 ? '*' : ' ';
        for (std::size_t i = 1; i < record.size(); ++i) {
            record[i] = static_cast<std::uint8_t>('A' + (b + i) % 26);
        }
        return record;
    }

    // A record number from an argument: 0 to the count + 1, or + 2.
    std::int32_t recno_from(std::uint8_t a, int beyond) const {
        // With three records, a beyond of 1 gives 0 to 4, which reaches one number outside at each
        // end. Updates use 2 and get 0 to 5, because 4 is still allowed there. The divisor is at
        // least 1, so an empty table works too.
        return static_cast<std::int32_t>(a % (count() + 1 + beyond));
    }

    // Keeps the highest count of the run, since check_file has to allow for the file's size at its
    // fullest, even if records were removed later.
    void grew() { most_records_ = std::max(most_records_, count()); }

    void do_step(Step step, std::uint8_t a, std::uint8_t b) {
        switch (step) {
            case Step::append: {
                const Record record = new_record(a, b);
                const std::int16_t result = engine::TB_PUTREC(table_, engine::DBAPPEND, record);
                promise(result == engine::SUCCESS, "an append failed");
                if (result == engine::SUCCESS) model_.push_back(record);
                grew();
                break;
            }
            case Step::insert: {
                const std::int32_t recno = recno_from(a, 1);
                const Record record = new_record(a, b);
                const std::int16_t result = engine::TB_PUTREC(table_, recno, record);
                // Worked out before the model grows: after the insert below, count() would already
                // be one higher.
                const bool within = recno >= 1 && recno <= count();
                promise(result == (within ? engine::SUCCESS : engine::TBEBADREC),
                        "an insert answered the wrong code");
                if (within && result == engine::SUCCESS) {
                    // The new record goes before record recno: for recno 2 it lands at index 1 and
                    // the old record 2 becomes record 3.
                    model_.insert(model_.begin() + (recno - 1), record);
                }
                grew();
                break;
            }
            case Step::update: {
                const std::int32_t recno = recno_from(a, 2);
                const Record record = new_record(a, b);
                const std::int16_t result = engine::TB_UPDR(table_, recno, record);
                const bool within = recno >= 1 && recno <= count() + 1;
                promise(result == (within ? engine::SUCCESS : engine::TBEEOF),
                        "an update answered the wrong code");
                // An update at the count + 1 succeeds but adds no record, so the model stays as it
                // is; check_file leaves room for those bytes.
                if (result == engine::SUCCESS && recno <= count()) {
                    model_[static_cast<std::size_t>(recno - 1)] = record;
                }
                break;
            }
            case Step::remove: {
                const std::int32_t recno = recno_from(a, 1);
                const std::int16_t result = engine::TB_RMVREC(table_, recno);
                const bool within = recno >= 1 && recno <= count();
                promise(result == (within ? engine::SUCCESS : engine::TBEBADREC),
                        "a removal answered the wrong code");
                if (within && result == engine::SUCCESS) model_.erase(model_.begin() + (recno - 1));
                break;
            }
            case Step::read:
                read(recno_from(a, 1));
                break;
            case Step::put_value:
                put_value(recno_from(a, 0), b);
                break;
            case Step::reopen:
                reopen();
                break;
            case Step::lock: {
                const bool shared = settings_.mode != engine::TBLSINGLE;
                promise(engine::TB_LOCKRC(table_, engine::TBLLOCKNOWAIT) ==
                            (shared ? engine::SUCCESS : engine::TBLFAIL),
                        "a lock of a table nobody else holds failed");
                // Given back within the same step, so no later step or reopening meets a region
                // that is still held.
                if (shared) {
                    promise(engine::TB_LOCKRC(table_, engine::TBLUNLOCK) == engine::SUCCESS,
                            "an unlock of a held lock failed");
                }
                break;
            }
        }
    }

    void read(std::int32_t recno) {
        // Filled with 0xEE, and the status with 7, so that a call which leaves them untouched
        // cannot pass for one that wrote zeros and -1.
        Record record(reclen_, 0xEE);
        std::int16_t status = 7;
        const std::int16_t result = engine::TB_GETREC(table_, recno, record, status);
        if (recno < 1 || recno > count()) {
            promise(result == engine::TBEEOF && status == -1 &&
                        std::all_of(record.begin(), record.end(), [](auto c) { return c == 0; }),
                    "a record outside the table was not answered 502 with zeros");
            return;
        }
        const Record& expected = model_[static_cast<std::size_t>(recno - 1)];
        promise(result == engine::SUCCESS, "a record within the table could not be read");
        promise(record == expected, "a record read back differs from what was written");
        promise(status == status_of(expected[0]), "a record's status is not its mark's");
    }

    // Puts a text into one field of record `recno` by the field's name, writes
    // the record, and reads the field back.
    void put_value(std::int32_t recno, std::uint8_t b) {
        // Number 0 makes the step do nothing, and on an empty table it is the only number that can
        // come up.
        if (recno < 1 || field_count_ == 0) return;
        const engine::DBFIELD& field = fields_[static_cast<std::size_t>(b % field_count_)];
        // Works on a copy, so the model keeps the old record unless the engine accepts the update.
        Record record = model_[static_cast<std::size_t>(recno - 1)];
        // Between 0 and 6 equal letters: b = 10 gives kkk.
        const std::string text(static_cast<std::size_t>(b % 7), static_cast<char>('a' + b % 26));
        char type = ' ';
        const std::int16_t put = engine::TB_PUTVALUE(table_, field.FIELDNM, type, record, text);
        promise(put == engine::SUCCESS, "TB_PUTVALUE did not find a field by its own name");
        if (put != engine::SUCCESS) return;
        std::string value;
        promise(engine::TB_VALUE(table_, field.FIELDNM, type, record, value) == engine::SUCCESS,
                "TB_VALUE failed where TB_PUTVALUE found the field");
        // The size of the value read back is taken as the field's width, and the text is cut or
        // filled with blanks to fit it. So kkk comes back as kk from a field of 2 bytes and with
        // two blanks after it from a field of 5.
        std::string expected = text.substr(0, std::min<std::size_t>(text.size(), value.size()));
        expected.resize(value.size(), ' ');
        promise(value == expected, "TB_VALUE does not give what TB_PUTVALUE put");
        const std::int16_t result = engine::TB_UPDR(table_, recno, record);
        promise(result == engine::SUCCESS, "an update of a changed field failed");
        if (result == engine::SUCCESS) model_[static_cast<std::size_t>(recno - 1)] = record;
    }

    bool close() {
        const std::int16_t result = engine::TB_CLOSEDBF(table_);
        promise(result == engine::SUCCESS, "a table could not be closed");
        promise(table_.is_nil(), "the close left the handle set");
        return result == engine::SUCCESS;
    }

    void reopen() {
        if (!close()) return;
        const std::int16_t result = engine::TB_OPENDBF(path_, settings_.mode, table_);
        promise(result == engine::SUCCESS, "a table the engine wrote does not open again");
        // Leaves without a table, which ends the loop in run.
        if (result != engine::SUCCESS) return;
        std::int32_t held = -1;
        promise(engine::TB_RECCOUNT(table_, held) == engine::SUCCESS && held == count(),
                "a reopened table counts other records than were written");
    }

    // The file after the last close: the header as it was with the model's
    // count, every record as the model has it, and no runaway growth.
    void check_file() {
        const std::string bytes = file_contents(host_path_);
        if (bytes.size() < header_size) {
            promise(false, "the table's file lost its header");
            return;
        }
        // Starts from the header as it was before the run and replaces the count alone, so a
        // change to any other of the 32 bytes breaks the promise.
        std::string header = header_;
        for (std::size_t i = 0; i < 4; ++i) {
            header[count_at + i] =
                static_cast<char>((static_cast<std::uint32_t>(count()) >> (8 * i)) & 0xFF);
        }
        promise(bytes.compare(0, header_size, header) == 0,
                "the header holds more changes than the record count");
        // A wrong count breaks this promise and the one above; a change elsewhere in the header
        // breaks only the one above. The pair tells the two apart.
        promise(count_in(bytes) == static_cast<std::uint32_t>(count()), "the file counts wrongly");
        const std::size_t records_end = header_length_ + model_.size() * reclen_;
        // The return is needed, since the comparisons below would otherwise read past the end of
        // the bytes.
        if (bytes.size() < records_end) {
            promise(false, "the file ends before its last record");
            return;
        }
        for (std::size_t r = 0; r < model_.size(); ++r) {
            const std::size_t at = header_length_ + r * reclen_;
            promise(std::memcmp(model_[r].data(), bytes.data() + at, reclen_) == 0,
                    "a record in the file differs from what was written");
        }
        // The most records ever held, one written after them, and end marks.
        const std::size_t bound =
            std::max(initial_size_,
                     header_length_ + (static_cast<std::size_t>(most_records_) + 1) * reclen_ + 5);
        // With at most 3 records of 11 bytes, the file may reach the header plus 4 * 11 + 5 bytes.
        // A file that was longer from the start may keep its size.
        promise(bytes.size() <= bound, "the file grew beyond its records");
        check_reopened();
    }

    // The table opens again for one user with the default window and reads
    // as the model.
    void check_reopened() {
        // Lives for this function only; when it ends, the settings of the run are back in force.
        const EngineSettings defaults(Settings{});
        engine::DFILE table;
        if (engine::TB_OPENDBF(path_, engine::TBLSINGLE, table) != engine::SUCCESS) {
            promise(false, "the changed table does not open");
            return;
        }
        Record record(reclen_);
        for (std::size_t r = 0; r < model_.size(); ++r) {
            std::int16_t status = 0;
            promise(engine::TB_GETREC(table, static_cast<std::int32_t>(r + 1), record, status) ==
                            engine::SUCCESS &&
                        record == model_[r],
                    "the changed table reads otherwise than it was written");
        }
        promise(engine::TB_CLOSEDBF(table) == engine::SUCCESS, "the changed table does not close");
    }

    // The path the engine uses. host_path_ has to lead to the same file on the host, since the
    // bytes read there are compared with what the engine wrote.
    std::string_view path_;
    const std::string& host_path_;
    TableChanging& changing_;
    Settings settings_;
    engine::DFILE table_;
    std::uint16_t reclen_ = 0;
    std::int16_t field_count_ = 0;
    engine::FIELDS fields_;
    // Record r of the table is at index r - 1.
    std::vector<Record> model_;
    std::int32_t most_records_ = 0;
    std::string header_;
    std::size_t header_length_ = 0;
    std::size_t initial_size_ = 0;
};

}  // namespace

// Cuts the input where the script ends. With 20 bytes and a step byte of 2, the script takes 3 + 2
// * 3 = 9 and 11 are left. If the input is too short for its steps, the script takes all of it and
// the rest is empty. Both spans point into the input and last only as long as it does.
ChangeInput split_change_input(std::span<const std::uint8_t> input) {
    if (input.size() < script_head) return {input, {}};
    const std::size_t steps = input[2] % (most_steps + 1);
    const std::size_t script = std::min(input.size(), script_head + steps * step_size);
    return {input.first(script), input.subspan(script)};
}

TableChanging change_table(std::string_view path, const std::string& host_path,
                           std::span<const std::uint8_t> script) {
    TableChanging changing;
    const Settings settings = settings_of(script);
    // Has to be a named object: a temporary would put the old settings back at the end of its own
    // line, before the table is opened.
    const EngineSettings in_force(settings);
    Changer(path, host_path, changing).run(script, settings);
    return changing;
}

}  // namespace zarn::testing
