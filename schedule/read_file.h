#pragma once
// Reading a survey time file (".TME", 57-byte TMEREC records) into the table
// of survey periods, with an echo of every record.

#include <functional>
#include <string>
#include <string_view>

#include "common/record_image.h"
#include "schedule/time_table.h"

namespace zarn::schedule {

// Receives the echo of a reading one line at a time, without its line end.
using EchoLine = std::function<void(std::string_view line)>;

// What an echo line of a record that found no place in the table ends with.
inline constexpr std::string_view NOT_REPORTED = "  (not reported)";

// The reading over the file's bytes. The first record, whatever its kind,
// gives SURVEYYEAR; after it every header record sets SURVSITE (the last one
// wins) and every TIME1 record opens or closes a survey period. An opening
// takes the next free slot of the day of week of its date; a closing
// completes the period that the latest opening filled. A record that finds
// no place (a day's slots all taken, a month outside 1 to 12, a closing
// before any opening or after one that found no place) is counted in
// not_reported. The records are the whole 57-byte pieces of `bytes`; a
// shorter tail is none. Control characters in the texts of the file show as
// "?" on the screen and in the table. The lines go to `echo` unless it is empty (the echo
// is then not even formatted). 0, or 100 when `bytes` holds no whole record.
int read_time_records(std::string_view bytes, TimeTable& table, const EchoLine& echo);

// Appends a time as the echo shows it: the hour right-justified in 3, ":",
// the minutes in 2 with a leading zero, one blank (" 8:05 ").
void DISPLAYTIME(std::string& line, const common::TIMETYPE& TIME);

// Reads the file FNAME into the table with its echo on the screen through
// the scrolling console write, the screen shown after every line. 0, or the
// code of the failed open or read; 100 for a file without a whole record.
int READFILE(std::string_view FNAME, TimeTable& table);

// The echo on the screen: the line and its line end through the scrolling
// console write, then the screen shown.
void echo_on_console(std::string_view line);

}  // namespace zarn::schedule
