#pragma once
// Survey cards and the records the merge should write, built byte by byte
// at the offsets of the files' formats, written out here and not taken from
// the code under test, so that a wrong offset there shows as a difference.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn::merge::testing {

inline constexpr std::size_t card_size = 322;
inline constexpr std::size_t analysis_size = 173;
inline constexpr std::size_t time_size = 57;

struct Date {
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t year = 0;
};

struct Head1 {
    std::string project = "Lake Orrin";
    std::string wulk = "WK01";
    std::uint8_t weekday_or_weekend = 1;
    std::uint8_t season = 2;
    Date monday{6, 13, 2005};
    std::uint8_t meter_type = 1;
    std::uint8_t traffic = 2;
    std::string site = "North Ramp";
    bool other_overnight = true;
    std::string activities[3] = {"Kayak", "Birding", "Cycling"};
    std::uint8_t areas = 1;
};

struct TimeCard {
    std::string which = "START";
    std::string interviewer = "Avery Holt";
    Date device_date{6, 14, 2005};
    Date actual_date{6, 14, 2005};
    std::int16_t device_hour = 8;
    std::int16_t device_minute = 0;
    std::int16_t actual_hour = 8;
    std::int16_t actual_minute = 0;
};

struct DataCard {
    std::uint8_t id = 1;
    std::uint8_t axles = 2;
    std::uint8_t recreation = 0;  // REC_OR_NREC
    std::uint8_t area = 1;        // SP_AREA_USED
    bool deleted = false;
    std::string zipcode = "54321";
    std::string remarks[7] = {"", "", "", "", "", "", ""};
    std::string origin = "Dunmore";
    std::uint16_t hour = 9;  // IN_HOUR
    std::uint16_t minute = 30;
    // Further bytes of the card, at their offsets.
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
};

// The DATA1 fields that take a byte of the data card as it is: pairs of
// the record's offset and the card's.
const std::vector<std::pair<std::size_t, std::size_t>>& data_byte_mapping();

// The cards, 322 bytes each.
std::string head1_card(const Head1& header);
// Areas 1, 2 ... with their names and WULK numbers.
std::string head2_card(const std::vector<std::pair<std::string, std::string>>& areas);
std::string time_card(const TimeCard& time);
std::string data_card(const DataCard& data);

struct Meters {
    std::int32_t beginning = 1000;
    std::int32_t friday = 1600;
    std::int32_t ending = 2000;
    std::uint8_t share = 60;
    std::uint8_t increment = 1;
};

// A HEADER1 record of the analysis file, for the area named.
std::string analysis_header(const Head1& header, std::string_view area_name,
                            std::string_view area_number, const Meters& meters);
// A DATA1 record of the data card: as the card for its own area, with
// NONRECVEH (1) for another, at the corrected time.
std::string analysis_data(const DataCard& data, bool own_area, int hour, int minute);
// A header record of the time file, and a TIME1 record of the time card.
std::string time_header(std::string_view site, std::string_view year);
std::string time_record(const TimeCard& time, std::int16_t deleted, std::int16_t refused);

// Little-endian numbers and counted strings, for tests that write more.
void put_word(std::string& bytes, std::size_t offset, std::uint16_t value);
void put_string(std::string& bytes, std::size_t offset, std::string_view text);

}  // namespace zarn::merge::testing
