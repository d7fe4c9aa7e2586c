#pragma once
// The table of survey periods that Haldrun fills from a survey time file and
// prints: 50 slots for each day of the week on which a period started.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record_image.h"

namespace zarn::schedule {

// Slots per day of the week.
inline constexpr int MAXTIMEELEMENTS = 50;
inline constexpr int DAYSINWEEK = 7;
// The most characters of an interviewer's name that a slot keeps.
inline constexpr std::size_t MAXNAME = 25;

struct DATETIME {
    common::MDY DATE;
    common::TIMETYPE START;
    common::TIMETYPE STOP;
    bool operator==(const DATETIME&) const = default;
};

// One survey period of one interviewer: ACTUAL as the interviewer entered
// it, SYSTEM as the computer recorded it.
struct TIMESTAMP {
    std::string NAME;  // at most MAXNAME characters; may be empty
    std::int16_t NUMDEL = 0;
    std::int16_t NUMREF = 0;
    DATETIME ACTUAL;
    DATETIME SYSTEM;
    bool operator==(const TIMESTAMP&) const = default;
};

// What the reading of a time file gives the report.
struct TimeTable {
    // The periods by the day of the week of their start (0 Sunday ... 6
    // Saturday), slot 1 first. A day's periods fill its slots in file order
    // without gaps, so slots 1 to `filled[day]` hold periods and the rest are
    // free; which slots are taken is kept here and not in the names, so a
    // period without a name holds its slot all the same.
    std::array<std::array<TIMESTAMP, MAXTIMEELEMENTS>, DAYSINWEEK> TIMEARRAY{};
    std::array<int, DAYSINWEEK> filled{};
    // The highest slot in use on any day (0 for an empty table).
    std::int16_t NELEMENTS = 0;
    std::string SURVEYYEAR;
    std::string SURVSITE;
    // Time records that found no place in the table (a day's slots all
    // taken, a closing without its opening, a date without a day of week).
    int not_reported = 0;

    // Slot `slot` (1 to MAXTIMEELEMENTS) of a day.
    TIMESTAMP& slot(int day, int slot) { return TIMEARRAY[day][slot - 1]; }
    const TIMESTAMP& slot(int day, int slot) const { return TIMEARRAY[day][slot - 1]; }
    // True when that slot holds a period.
    bool holds(int day, int slot) const { return slot >= 1 && slot <= filled[day]; }
};

// The first free slot of a day (0 to 6), or 0 when all its slots are taken.
inline int FINDNEXTSLOT(const TimeTable& table, int DW) {
    const int next = table.filled[DW] + 1;
    return next <= MAXTIMEELEMENTS ? next : 0;
}

// S with every blank turned into the digit 0 (minutes " 5" become "05").
std::string ZEROFILL(std::string_view S);

}  // namespace zarn::schedule
