#include "schedule/read_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/pdttype.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/presenter.h"
#include "schedule/dateproc.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::schedule {

namespace {

using common::TMEREC;

// A text of the file as the screen and the printer get it: a control
// character of a damaged record (a line end, a form feed, the escape of a
// printer command) would break the report's lines or drive the printer, so
// each shows as "?".
std::string shown(std::string_view chars) {
    std::string text(chars);
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    return text;
}

// The records of one piece read over the reader's state. Its routines are
// this file's own, so the compiler inlines them all into the loop of take:
// as members called from elsewhere a call per record cost a third of the
// reading's time.
class Records {
public:
    explicit Records(TimeFileReader::State& state) : state_(state) {}

    void read(const TMEREC& record) {
        if (state_.started) {
            next(record);
        } else {
            first(record);
            state_.started = true;
        }
    }

private:
    void first(const TMEREC& record) {
        state_.table.SURVEYYEAR = shown(record.chars(TMEREC::SURVEYYEAR));
        if (state_.echo) state_.echo("Survey Year: " + state_.table.SURVEYYEAR);
    }

    void next(const TMEREC& record) {
        TimeTable& table = state_.table;
        if (record.RECTYPE() != common::TIME1) {
            table.SURVSITE = shown(record.chars(TMEREC::SURVEYSITE));
            if (state_.echo) state_.echo("Header record");
            return;
        }
        const bool opening = record.get(TMEREC::START);
        if (opening) state_.period_date = record.get(TMEREC::ACTDATE);
        const bool placed = opening ? open_period(record) : close_period(record);
        if (!placed) ++table.not_reported;
        if (state_.echo) echo_line(record, opening, placed);
    }

    bool open_period(const TMEREC& record) {
        TimeTable& table = state_.table;
        const common::MDY& date = state_.period_date;
        state_.latest_opening.reset();
        if (date.YEAR != state_.year.YEAR) state_.year = calendar_year(date.YEAR);
        const std::optional<int> day = day_of_week(state_.year, date.MON, date.DAY);
        if (!day) return false;
        const int slot = FINDNEXTSLOT(table, *day);
        if (slot == 0) return false;
        table.filled[*day] = slot;
        table.NELEMENTS = std::max<std::int16_t>(table.NELEMENTS, static_cast<std::int16_t>(slot));
        TIMESTAMP& period = table.slot(*day, slot);
        period.NAME = shown(record.chars(TMEREC::NAME).substr(0, MAXNAME));
        period.NUMDEL = record.get(TMEREC::NUMDEL);
        period.NUMREF = record.get(TMEREC::NUMREF);
        period.ACTUAL.DATE = date;
        period.SYSTEM.DATE = record.get(TMEREC::SYSDATE);
        period.ACTUAL.START = record.get(TMEREC::ACTTIME);
        period.SYSTEM.START = record.get(TMEREC::SYSTIME);
        state_.latest_opening = TimeFileReader::SlotAt{*day, slot};
        return true;
    }

    // The closing's counts replace the opening's.
    bool close_period(const TMEREC& record) {
        const std::optional<TimeFileReader::SlotAt>& opened = state_.latest_opening;
        if (!opened) return false;
        TIMESTAMP& period = state_.table.slot(opened->day, opened->slot);
        period.NUMDEL = record.get(TMEREC::NUMDEL);
        period.NUMREF = record.get(TMEREC::NUMREF);
        period.ACTUAL.STOP = record.get(TMEREC::ACTTIME);
        period.SYSTEM.STOP = record.get(TMEREC::SYSTIME);
        return true;
    }

    // "Start: " or "Stop:  ", the whole name, the period's date, the counts,
    // the time entered and the time recorded.
    void echo_line(const TMEREC& record, bool opening, bool placed) {
        std::string& line = state_.line;
        const common::MDY& date = state_.period_date;
        line.assign(opening ? "Start: " : "Stop:  ");
        line += shown(record.chars(TMEREC::NAME));
        line += "  ";
        line += toolkit::PADRIGHT(toolkit::INT_TO_STR(date.MON), 3);
        line += '-';
        line += toolkit::PADRIGHT(toolkit::INT_TO_STR(date.DAY), 2);
        line += "   ";
        line += toolkit::INT_TO_STR(record.get(TMEREC::NUMDEL));
        line += "  ";
        line += toolkit::INT_TO_STR(record.get(TMEREC::NUMREF));
        DISPLAYTIME(line, record.get(TMEREC::ACTTIME));
        DISPLAYTIME(line, record.get(TMEREC::SYSTIME));
        if (!placed) line += NOT_REPORTED;
        state_.echo(line);
    }

    TimeFileReader::State& state_;
};

}  // namespace

// One place reads a record, whether it lies whole in the piece or was put
// together in held_ from the pieces' ends.
void TimeFileReader::take(std::string_view piece) {
    Records records(state_);
    while (true) {
        std::string_view record;
        if (held_size_ == 0 && piece.size() >= common::TMEREC_SIZE) {
            record = piece.substr(0, common::TMEREC_SIZE);
            piece.remove_prefix(common::TMEREC_SIZE);
        } else {
            const std::size_t wanted = std::min(common::TMEREC_SIZE - held_size_, piece.size());
            std::copy_n(piece.begin(), wanted, held_.begin() + held_size_);
            held_size_ += wanted;
            piece.remove_prefix(wanted);
            if (held_size_ < common::TMEREC_SIZE) return;
            held_size_ = 0;
            record = std::string_view(held_.data(), held_.size());
        }
        records.read(TMEREC(record));
    }
}

int TimeFileReader::finish() {
    if (!state_.started) return dos::code::disk_read_error;
    if (held_size_ > 0) {
        ++state_.table.not_reported;
        held_size_ = 0;
        if (state_.echo) state_.echo(std::string(CUT_RECORD) + std::string(NOT_REPORTED));
    }
    return 0;
}

int read_time_records(std::string_view bytes, TimeTable& table, const EchoLine& echo) {
    TimeFileReader reader(table, echo);
    reader.take(bytes);
    return reader.finish();
}

void DISPLAYTIME(std::string& line, const common::TIMETYPE& TIME) {
    line += toolkit::PADRIGHT(toolkit::INT_TO_STR(TIME.HOUR), 3);
    line += ':';
    line += ZEROFILL(toolkit::PADRIGHT(toolkit::INT_TO_STR(TIME.MIN), 2));
    line += ' ';
}

void echo_on_console(std::string_view line) {
    toolkit::write_console(line);
    toolkit::write_console("\r\n");
    platform::presenter().show();
}

int read_time_file(std::string_view FNAME, TimeTable& table, const EchoLine& echo) {
    dos::DosFile file;
    int code = dos::open_file(FNAME, dos::OpenMode::read, file);
    if (code != 0) return code;
    // The size taken now decides where the file ends, so that a failed read
    // (which also comes back as 100) is never taken for the end.
    std::int64_t unread = 0;
    if ((code = file.size(unread)) != 0) return code;
    TimeFileReader reader(table, echo);
    std::vector<char> block(time_block_size);
    while (unread > 0) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(unread, time_block_size));
        if ((code = file.read(block.data(), count)) != 0) return code;
        reader.take(std::string_view(block.data(), count));
        unread -= static_cast<std::int64_t>(count);
    }
    file.close();
    return reader.finish();
}

int READFILE(std::string_view FNAME, TimeTable& table) {
    echo_on_console("Reading....");
    return read_time_file(FNAME, table, echo_on_console);
}

}  // namespace zarn::schedule
