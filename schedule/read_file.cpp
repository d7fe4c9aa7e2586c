#include "schedule/read_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>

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

// A slot of the table: the day of week and the slot number.
struct SlotAt {
    int day = 0;
    int slot = 0;
};

// The reading's state between records.
class Reader {
public:
    Reader(TimeTable& table, const EchoLine& echo) : table_(table), echo_(echo) {}

    void first(const TMEREC& record) {
        table_.SURVEYYEAR = shown(record.chars(TMEREC::SURVEYYEAR));
        if (echo_) echo_("Survey Year: " + table_.SURVEYYEAR);
    }

    void next(const TMEREC& record) {
        if (record.RECTYPE() != common::TIME1) {
            table_.SURVSITE = shown(record.chars(TMEREC::SURVEYSITE));
            if (echo_) echo_("Header record");
            return;
        }
        const bool opening = record.get(TMEREC::START);
        if (opening) period_date_ = record.get(TMEREC::ACTDATE);
        const bool placed = opening ? open_period(record) : close_period(record);
        if (!placed) ++table_.not_reported;
        if (echo_) echo_line(record, opening, placed);
    }

private:
    bool open_period(const TMEREC& record) {
        latest_opening_.reset();
        if (period_date_.YEAR != year_.YEAR) year_ = calendar_year(period_date_.YEAR);
        const std::optional<int> day = day_of_week(year_, period_date_.MON, period_date_.DAY);
        if (!day) return false;
        const int slot = FINDNEXTSLOT(table_, *day);
        if (slot == 0) return false;
        table_.filled[*day] = slot;
        table_.NELEMENTS =
            std::max<std::int16_t>(table_.NELEMENTS, static_cast<std::int16_t>(slot));
        TIMESTAMP& period = table_.slot(*day, slot);
        period.NAME = shown(record.chars(TMEREC::NAME).substr(0, MAXNAME));
        period.NUMDEL = record.get(TMEREC::NUMDEL);
        period.NUMREF = record.get(TMEREC::NUMREF);
        period.ACTUAL.DATE = period_date_;
        period.SYSTEM.DATE = record.get(TMEREC::SYSDATE);
        period.ACTUAL.START = record.get(TMEREC::ACTTIME);
        period.SYSTEM.START = record.get(TMEREC::SYSTIME);
        latest_opening_ = SlotAt{*day, slot};
        return true;
    }

    // The closing's counts replace the opening's.
    bool close_period(const TMEREC& record) {
        if (!latest_opening_) return false;
        TIMESTAMP& period = table_.slot(latest_opening_->day, latest_opening_->slot);
        period.NUMDEL = record.get(TMEREC::NUMDEL);
        period.NUMREF = record.get(TMEREC::NUMREF);
        period.ACTUAL.STOP = record.get(TMEREC::ACTTIME);
        period.SYSTEM.STOP = record.get(TMEREC::SYSTIME);
        return true;
    }

    // "Start: " or "Stop:  ", the whole name, the period's date, the counts,
    // the time entered and the time recorded.
    void echo_line(const TMEREC& record, bool opening, bool placed) {
        line_.assign(opening ? "Start: " : "Stop:  ");
        line_ += shown(record.chars(TMEREC::NAME));
        line_ += "  ";
        line_ += toolkit::PADRIGHT(toolkit::INT_TO_STR(period_date_.MON), 3);
        line_ += '-';
        line_ += toolkit::PADRIGHT(toolkit::INT_TO_STR(period_date_.DAY), 2);
        line_ += "   ";
        line_ += toolkit::INT_TO_STR(record.get(TMEREC::NUMDEL));
        line_ += "  ";
        line_ += toolkit::INT_TO_STR(record.get(TMEREC::NUMREF));
        DISPLAYTIME(line_, record.get(TMEREC::ACTTIME));
        DISPLAYTIME(line_, record.get(TMEREC::SYSTIME));
        if (!placed) line_ += NOT_REPORTED;
        echo_(line_);
    }

    TimeTable& table_;
    const EchoLine& echo_;
    // The date of the latest opening; a closing keeps it.
    common::MDY period_date_;
    // The slot the latest opening filled; none before the first opening or
    // after one that found no place.
    std::optional<SlotAt> latest_opening_;
    // The year of the latest opening: a file's dates are nearly all of one.
    CalendarYear year_ = calendar_year(0);
    std::string line_;
};

}  // namespace

int read_time_records(std::string_view bytes, TimeTable& table, const EchoLine& echo) {
    if (bytes.size() < common::TMEREC_SIZE) return dos::code::disk_read_error;
    Reader reader(table, echo);
    reader.first(TMEREC(bytes.substr(0, common::TMEREC_SIZE)));
    for (std::size_t at = common::TMEREC_SIZE; bytes.size() - at >= common::TMEREC_SIZE;
         at += common::TMEREC_SIZE) {
        reader.next(TMEREC(bytes.substr(at, common::TMEREC_SIZE)));
    }
    return 0;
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

int READFILE(std::string_view FNAME, TimeTable& table) {
    echo_on_console("Reading....");
    dos::DosFile file;
    int code = dos::open_file(FNAME, dos::OpenMode::read, file);
    if (code != 0) return code;
    std::string bytes;
    code = dos::read_rest(file, bytes);
    if (code != 0) return code;
    file.close();
    return read_time_records(bytes, table, echo_on_console);
}

}  // namespace zarn::schedule
