#pragma once
// Reading a survey time file (".TME", 57-byte TMEREC records) into the table
// of survey periods, with an echo of every record. The file is read a block
// at a time, so memory stays the same whatever its size.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/pdttype.h"
#include "common/record_image.h"
#include "schedule/dateproc.h"
#include "schedule/time_table.h"

namespace zarn::schedule {

// Receives the echo of a reading one line at a time, without its line end.
using EchoLine = std::function<void(std::string_view line)>;

// What an echo line of a record that found no place in the table ends with.
inline constexpr std::string_view NOT_REPORTED = "  (not reported)";
// The echo line of the bytes after the last whole record, a record cut short.
inline constexpr std::string_view CUT_RECORD = "Incomplete record";

// The reading over a file's bytes as they come, in pieces of any size: a
// record may begin in one piece and end in a later one. The first record,
// whatever its kind, gives SURVEYYEAR; after it every header record sets
// SURVSITE (the last one wins) and every TIME1 record opens or closes a
// survey period. An opening takes the next free slot of the day of week of
// its date; a closing completes the period that the latest opening filled.
// A record that finds no place (a day's slots all taken, a month outside 1
// to 12, a closing before any opening or after one that found no place) is
// counted in not_reported, and so is a last record cut short. Control
// characters in the texts of the file show as "?" on the screen and in the
// table. The lines go to `echo` unless it is empty (the echo is then not
// even formatted).
class TimeFileReader {
public:
    TimeFileReader(TimeTable& table, EchoLine echo) : state_(table, std::move(echo)) {}

    // Reads the records that the bytes complete.
    void take(std::string_view piece);
    // The end of the file: bytes left over that make no whole record are one
    // record not reported, echoed as CUT_RECORD and NOT_REPORTED. 0, or 100
    // when no whole record came.
    int finish();

    // A slot of the table: the day of week and the slot number.
    struct SlotAt {
        int day = 0;
        int slot = 0;
    };
    // What the reading carries from one record to the next, for the
    // routines of read_file.cpp that read the records.
    struct State {
        State(TimeTable& read_into, EchoLine echo_to)
            : table(read_into), echo(std::move(echo_to)) {}

        TimeTable& table;
        EchoLine echo;
        bool started = false;  // the first record has been read
        // The date of the latest opening; a closing keeps it.
        common::MDY period_date;
        // The slot the latest opening filled; none before the first opening
        // or after one that found no place.
        std::optional<SlotAt> latest_opening;
        // The year of the latest opening: a file's dates are nearly all of one.
        CalendarYear year = calendar_year(0);
        std::string line;  // the echo line being made
    };

private:
    State state_;
    // The bytes of a record that the pieces so far have only begun.
    std::array<char, common::TMEREC_SIZE> held_{};
    std::size_t held_size_ = 0;
};

// The reading of a whole file's bytes in one piece: TimeFileReader's take
// and finish.
int read_time_records(std::string_view bytes, TimeTable& table, const EchoLine& echo);

// Appends a time as the echo shows it: the hour right-justified in 3, ":",
// the minutes in 2 with a leading zero, one blank (" 8:05 ").
void DISPLAYTIME(std::string& line, const common::TIMETYPE& TIME);

// The size of the blocks the file is read in: whole records, just under
// 64 KiB.
inline constexpr std::size_t time_block_size = 1149 * common::TMEREC_SIZE;

// Reads the file FNAME block by block into the table, its echo going to
// `echo` as for TimeFileReader. 0, or the code of the failed open or read;
// 100 for a file without a whole record.
int read_time_file(std::string_view FNAME, TimeTable& table, const EchoLine& echo);

// Shows "Reading...." and reads the file FNAME into the table with
// read_time_file, the echo on the screen through the scrolling console
// write, the screen shown after every line.
int READFILE(std::string_view FNAME, TimeTable& table);

// The echo on the screen: the line and its line end through the scrolling
// console write, then the screen shown.
void echo_on_console(std::string_view line);

}  // namespace zarn::schedule
