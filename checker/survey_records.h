#pragma once
// The lines of an OKU 4835 survey file and the two records a line is parsed
// into: a header line describes one survey day type at one area, a data
// line one vehicle. Columns are numbered from 1; every line is checked as 76
// columns wide.

#include <cstddef>
#include <cstdint>

#include "checker/short_string.h"

namespace zarn::checker {

// The longest line kept; characters after the 255th are skipped.
inline constexpr std::size_t LINELEN = 255;
// The columns of a line that are parsed and checked.
inline constexpr std::size_t checked_columns = 76;

using TEXTLINE = ShortString<LINELEN>;
using SETSTRING = ShortString<checked_columns>;

// Columns 1-5 of a header line in a header's place: the file ends.
inline constexpr std::int32_t terminator_wulk = -1111;
// Columns 1-5 of a line in a data line's place: the block ends.
inline constexpr std::int32_t end_of_block_wulk = 99999;

// Codes of a header's fields.
inline constexpr std::uint8_t weekday_code = 1;
inline constexpr std::uint8_t weekend_code = 2;
inline constexpr std::uint8_t holiday_season = 5;
inline constexpr std::uint8_t PNEUMATICHOSE = 1;
inline constexpr std::uint8_t MAGNETICLOOP = 2;

// A header line. Byte fields hold a minus sign's value modulo 256.
struct HEADERREC {
    TEXTLINE HDRTEXT;                // the line as read, blank-padded to at least 76
    std::int32_t PRWULK = 0;         // 1-5 project WULK number
    std::int16_t ARWULK = 0;         // 6-8 area WULK number
    std::uint8_t WEEKEND = 0;        // 9 weekday 1, weekend 2
    std::uint8_t SEASON = 0;         // 10 Spring 1 ... Winter 4, Holiday 5
    std::uint8_t MONDAYDAY = 0;      // 11-12 survey date (its Monday)
    std::uint8_t MONDAYMONTH = 0;    // 13-14
    std::int16_t MONDAYYEAR = 0;     // 15-16, two digits
    std::uint8_t PCTTOTTRAFFIC = 0;  // 17-18 percent of weekday traffic
    std::uint8_t METERTYPE = 0;      // 19 PNEUMATICHOSE or MAGNETICLOOP
    std::uint8_t TRAFFICDIRS = 0;    // 20 directions crossing the meter
    ShortString<20> PRNAME;          // 26-45 project name
    ShortString<25> ARNAME;          // 46-70 area name
};

// A data line: the fields the checker fills and reads. A flag is true
// exactly when its column holds "1".
struct DATAREC {
    TEXTLINE DATATEXT;                 // the line as read, blank-padded to at least 76
    std::int32_t PRWULK = 0;           // 1-5; end_of_block_wulk ends the block
    std::int16_t ARWULK = 0;           // 6-8
    std::uint8_t WEEKEND = 0;          // 9
    std::uint8_t SEASON = 0;           // 10
    std::uint8_t NUMAXLES = 0;         // 14; 0 passed without interview
    bool NONRECREATIONAL = false;      // 15
    bool RETURNINGTOPR = false;        // 16
    bool RETURNINGTOAR = false;        // 17
    std::uint8_t NUMPEOPLE = 0;        // 18-19
    bool CAMPEDATPR = false;           // 20
    bool CAMPEDATAR = false;           // 21
    std::uint8_t CAMPNIGHTS = 0;       // 22-23
    std::uint8_t DAYUSEHOURS = 0;      // 24-25
    bool ARONLYVISITED = false;        // 56
    std::uint8_t PRNUMPICNIC = 0;      // 26-27
    bool PRUSEDPICNIC = false;         // 28
    bool PRUSEDRAMP = false;           // 29
    bool PRUSEDMARINA = false;         // 30
    std::uint8_t PRNUMBOAT = 0;        // 31-32
    std::uint8_t PRNUMWATERSKI = 0;    // 33-34
    std::uint8_t PRNUMBOATFISH = 0;    // 35
    std::uint8_t PRNUMSHOREFISH = 0;   // 36
    std::uint8_t PRNUMSWIM = 0;        // 37-38
    std::uint8_t PRNUMORVRIDE = 0;     // 39
    std::uint8_t PRNUMHIKE = 0;        // 40
    std::uint8_t PRNUMHUNT = 0;        // 42
    std::uint8_t PRNUMICEFISH = 0;     // 43
    std::uint8_t PRNUMSNOWMOBILE = 0;  // 44
    std::uint8_t PRNUMCCSKI = 0;       // 45
    std::uint8_t PRNUMOTHER = 0;       // 47-48
    std::uint8_t PRNUMSIGHTSEE = 0;    // 49-50
    std::uint8_t ARNUMPICNIC = 0;      // 57-58
    bool ARUSEDPICNIC = false;         // 59
    bool ARUSEDRAMP = false;           // 60
    bool ARUSEDMARINA = false;         // 61
    std::uint8_t ARNUMBOAT = 0;        // 62-63
    std::uint8_t ARNUMWATERSKI = 0;    // 64-65
    std::uint8_t ARNUMBOATFISH = 0;    // 66
    std::uint8_t ARNUMSHOREFISH = 0;   // 67
    std::uint8_t ARNUMSWIM = 0;        // 68-69
    std::uint8_t ARNUMORVRIDE = 0;     // 70
    std::uint8_t ARNUMHIKE = 0;        // 71
    std::uint8_t ARNUMOTHER = 0;       // 72-73
    std::uint8_t ARNUMSIGHTSEE = 0;    // 74-75
    ShortString<5> ZIPCODE;            // 51-55
};

}  // namespace zarn::checker
