/*
 * Builds the merge's input cards and the analysis and time records expected from them, so both
 * sides of a comparison come from the same structures. Each builder starts from a zero-filled
 * string of fixed size, puts the record kind in byte 0 and writes the fields at fixed offsets.
 * What is not written therefore stays zero. The put helpers do not check bounds, so offsets and
 * texts must fit the record.
 */
#include "tests/merge/survey_builder.h"

#include <cstring>

namespace zarn::merge::testing {

namespace {

void put_date(std::string& bytes, std::size_t offset, const Date& date) {
    put_word(bytes, offset, date.month);
    put_word(bytes, offset + 2, date.day);
    put_word(bytes, offset + 4, date.year);
}

// The low word goes first: 70000 is 0x00011170, stored as the bytes 70 11 01 00. The cast to
// unsigned keeps a negative value's two's-complement bits for the shift.
void put_long(std::string& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    put_word(bytes, offset, static_cast<std::uint16_t>(bits & 0xFFFF));
    put_word(bytes, offset + 2, static_cast<std::uint16_t>(bits >> 16));
}

void put_byte(std::string& bytes, std::size_t offset, std::uint8_t value) {
    bytes[offset] = static_cast<char>(value);
}

}  // namespace

// Low byte first whatever the host's own byte order: 0x1234 becomes 34 12.
void put_word(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// A length byte, then the text without a terminator: "START" takes six bytes, the first being 5. A
// text longer than its field would run into the next one, and a later put would then overwrite
// part of it.
void put_string(std::string& bytes, std::size_t offset, std::string_view text) {
    bytes[offset] = static_cast<char>(text.size());
    std::memcpy(bytes.data() + offset + 1, text.data(), text.size());
}

// Targets 4 and 59 are absent because analysis_data works them out instead of copying them.
const std::vector<std::pair<std::size_t, std::size_t>>& data_byte_mapping() {
    // DATA1 offset, DATACD offset: the fields copied as they are.
    static const std::vector<std::pair<std::size_t, std::size_t>> mapping = {
        {3, 2},   {5, 4},   {6, 5},   {7, 15},  {8, 6},   {9, 7},   {10, 8},  {11, 9},
        {12, 10}, {13, 11}, {14, 12}, {15, 13}, {16, 14}, {17, 16}, {18, 17}, {19, 18},
        {20, 19}, {21, 20}, {22, 21}, {23, 22}, {24, 23}, {25, 24}, {26, 25}, {27, 28},
        {28, 29}, {29, 30}, {30, 31}, {31, 32}, {32, 33}, {33, 34}, {34, 35}, {35, 62},
        {36, 36}, {37, 37}, {38, 38}, {39, 39}, {40, 40}, {41, 41}, {42, 42}, {43, 43},
        {44, 44}, {45, 45}, {46, 46}, {47, 47}, {48, 48}, {49, 49}, {50, 52}, {51, 53},
        {52, 54}, {53, 55}, {54, 56}, {55, 57}, {56, 58}, {57, 59}, {58, 61}, {60, 62},
    };
    return mapping;
}

std::string head1_card(const Head1& header) {
    std::string card(card_size, '\0');
    put_byte(card, 0, 0);
    put_string(card, 1, header.project);
    put_string(card, 22, header.wulk);
    put_byte(card, 28, header.weekday_or_weekend);
    put_byte(card, 29, header.season);
    put_date(card, 30, header.monday);
    put_byte(card, 36, header.meter_type);
    put_byte(card, 37, header.traffic);
    put_string(card, 38, header.site);
    put_byte(card, 73, header.other_overnight ? 1 : 0);
    // The three activities lie 21 bytes apart, which leaves room for a length byte and 20
    // characters each.
    put_string(card, 74, header.activities[0]);
    put_string(card, 95, header.activities[1]);
    put_string(card, 116, header.activities[2]);
    put_byte(card, 137, header.areas);
    return card;
}

std::string head2_card(const std::vector<std::pair<std::string, std::string>>& areas) {
    std::string card(card_size, '\0');
    put_byte(card, 0, 3);
    for (std::size_t k = 0; k < areas.size(); ++k) {
        // An area takes 30 bytes: 26 for the name with its length byte, 4 for the number with its
        // own. The second area (k = 1) has its name at 31 and its number at 57. Areas not given
        // keep zero lengths.
        put_string(card, 1 + 30 * k, areas[k].first);
        put_string(card, 1 + 30 * k + 26, areas[k].second);
    }
    return card;
}

std::string time_card(const TimeCard& time) {
    std::string card(card_size, '\0');
    put_byte(card, 0, 2);
    put_date(card, 1, time.device_date);
    put_date(card, 7, time.actual_date);
    put_word(card, 13, static_cast<std::uint16_t>(time.device_hour));
    put_word(card, 15, static_cast<std::uint16_t>(time.device_minute));
    put_word(card, 17, static_cast<std::uint16_t>(time.actual_hour));
    put_word(card, 19, static_cast<std::uint16_t>(time.actual_minute));
    put_string(card, 21, time.which);
    put_string(card, 31, time.interviewer);
    return card;
}

std::string data_card(const DataCard& data) {
    std::string card(card_size, '\0');
    put_byte(card, 0, 1);
    put_byte(card, 1, data.id);
    put_byte(card, 2, data.axles);
    put_byte(card, 3, data.recreation);
    put_byte(card, 60, data.area);
    put_string(card, 63, data.zipcode);
    // Remarks are 31 bytes apart, a length byte and up to 30 characters; the seventh ends just
    // before the origin at 286.
    constexpr std::size_t remark_offsets[7] = {69, 100, 131, 162, 193, 224, 255};
    for (std::size_t i = 0; i < 7; ++i) put_string(card, remark_offsets[i], data.remarks[i]);
    put_string(card, 286, data.origin);
    put_word(card, 317, data.hour);
    put_word(card, 319, data.minute);
    put_byte(card, 321, data.deleted ? 1 : 0);
    // Raw bytes go in last, so they win over the named fields: an entry for offset 60 replaces the
    // area.
    for (const auto& [offset, value] : data.bytes) put_byte(card, offset, value);
    return card;
}

// Describes a single area, so a survey of several areas needs a call for each, with the same
// header and meters.
std::string analysis_header(const Head1& header, std::string_view area_name,
                            std::string_view area_number, const Meters& meters) {
    std::string record(analysis_size, '\0');
    put_byte(record, 0, 0);
    put_string(record, 1, header.project);
    put_string(record, 22, header.wulk);
    put_string(record, 28, area_name);
    put_string(record, 54, area_number);
    put_string(record, 58, header.site);
    put_byte(record, 84, header.weekday_or_weekend);
    put_byte(record, 85, header.season);
    put_date(record, 86, header.monday);
    put_long(record, 92, meters.beginning);
    put_long(record, 96, meters.friday);
    put_long(record, 100, meters.ending);
    put_byte(record, 104, meters.share);
    put_byte(record, 105, meters.increment);
    put_byte(record, 106, header.meter_type);
    put_byte(record, 107, header.traffic);
    put_string(record, 108, header.activities[0]);
    put_string(record, 129, header.activities[1]);
    put_string(record, 150, header.activities[2]);
    put_byte(record, 171, header.other_overnight ? 1 : 0);
    put_byte(record, 172, 0);
    return record;
}

std::string analysis_data(const DataCard& data, bool own_area, int hour, int minute) {
    // Going through the finished card lets the raw bytes in data.bytes reach the mapped fields.
    // The fields put after the mapping come from the arguments, so a raw byte at card offset 3
    // does not change the recreation expected here.
    const std::string card = data_card(data);
    std::string record(analysis_size, '\0');
    put_byte(record, 0, 2);
    // The id is one byte on the card but a word here, so it cannot go through the byte mapping.
    put_word(record, 1, data.id);
    for (const auto& [target, source] : data_byte_mapping()) record[target] = card[source];
    // Outside the respondent's own area the card's recreation value is not used and 1 is expected.
    put_byte(record, 4, own_area ? data.recreation : 1);
    // Only a second remark that is exactly "*" gives 0; an empty one gives 1.
    put_byte(record, 59, data.remarks[1] == "*" ? 0 : 1);
    // A zipcode such as "*1234" is expected as a zero length with no text.
    put_string(record, 61, data.zipcode.starts_with('*') ? std::string() : data.zipcode);
    put_string(record, 67, data.origin);
    // The time is the caller's, not the card's own hour and minute, and takes one byte for each
    // part where the card has a word.
    put_byte(record, 98, static_cast<std::uint8_t>(hour));
    put_byte(record, 99, static_cast<std::uint8_t>(minute));
    return record;
}

std::string time_header(std::string_view site, std::string_view year) {
    std::string record(time_size, '\0');
    put_byte(record, 0, 0);
    put_string(record, 1, site);
    put_string(record, 27, year);
    return record;
}

std::string time_record(const TimeCard& time, std::int16_t deleted, std::int16_t refused) {
    std::string record(time_size, '\0');
    put_byte(record, 0, 3);
    // The match is exact: "START" and "HSTART" give 1, anything else 0.
    put_byte(record, 1, time.which == "START" || time.which == "HSTART" ? 1 : 0);
    put_string(record, 2, time.interviewer);
    // The actual date and time come before the device's here, the reverse of the order on the time
    // card.
    put_date(record, 33, time.actual_date);
    put_word(record, 39, static_cast<std::uint16_t>(time.actual_hour));
    put_word(record, 41, static_cast<std::uint16_t>(time.actual_minute));
    put_date(record, 43, time.device_date);
    put_word(record, 49, static_cast<std::uint16_t>(time.device_hour));
    put_word(record, 51, static_cast<std::uint16_t>(time.device_minute));
    put_word(record, 53, static_cast<std::uint16_t>(deleted));
    put_word(record, 55, static_cast<std::uint16_t>(refused));
    return record;
}

}  // namespace zarn::merge::testing
