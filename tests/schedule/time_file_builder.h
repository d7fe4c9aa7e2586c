#pragma once
// Survey time files (".TME") for the tests, written byte by byte at the
// offsets of the 57-byte record, without the record code under test: a
// header record (kind 0: the site at 1, the year at 27) and time records
// (kind 3: START at 1, NAME at 2, ACTDATE at 33, ACTTIME at 39, SYSDATE at
// 43, SYSTIME at 49, NUMDEL at 53, NUMREF at 55), little-endian, each
// string a length byte and its characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarn::testing {

inline constexpr std::size_t time_record_bytes = 57;

struct Date {
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t year = 0;
};

struct Time {
    std::int16_t hour = 0;
    std::int16_t minute = 0;
};

struct TimeRecord {
    bool start = true;
    std::string name;
    Date actual_date;
    Time actual_time;
    Date system_date;
    Time system_time;
    std::int16_t deleted = 0;
    std::int16_t refused = 0;
    // A length byte other than the name's length (a damaged record).
    std::optional<std::uint8_t> name_length;
};

// A header record; `site_length` and `year_length` stand in for the true
// length bytes when given. The character bytes past the strings hold
// `filler`, which a reader must not show.
std::string header_record(std::string_view site, std::string_view year,
                          std::optional<std::uint8_t> site_length = std::nullopt,
                          std::optional<std::uint8_t> year_length = std::nullopt,
                          char filler = '#');
std::string time_record(const TimeRecord& record, char filler = '#');

// An opening or a closing on one date, the computer's clock one minute
// ahead of the interviewer's (minutes up to 58 stay within the hour).
TimeRecord opening(std::string name, Date date, Time time, std::int16_t deleted = 0,
                   std::int16_t refused = 0);
TimeRecord closing(std::string name, Date date, Time time, std::int16_t deleted,
                   std::int16_t refused);

}  // namespace zarn::testing
