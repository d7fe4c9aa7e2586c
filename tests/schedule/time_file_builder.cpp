/*
 * Builds the 57-byte records of a survey time file as strings for the tests. Each record starts as
 * a full run of filler and is then overwritten in place at fixed offsets, so whatever no field
 * covers stays filler. The opening and closing helpers only fill a TimeRecord; time_record turns
 * it into bytes.
 */
#include "tests/schedule/time_file_builder.h"

#include <algorithm>
#include <cstddef>

namespace zarn::testing {

namespace {

constexpr std::uint8_t header_kind = 0;
constexpr std::uint8_t time_kind = 3;

// Low byte first: 2026, which is 0x07EA, is stored as EA 07. The record must already reach offset
// + 1, since nothing is appended.
void put_word(std::string& record, std::size_t offset, std::uint16_t value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>(value >> 8);
}

void put_date(std::string& record, std::size_t offset, Date date) {
    put_word(record, offset, date.month);
    put_word(record, offset + 2, date.day);
    put_word(record, offset + 4, date.year);
}

void put_time(std::string& record, std::size_t offset, Time time) {
    put_word(record, offset, static_cast<std::uint16_t>(time.hour));
    put_word(record, offset + 2, static_cast<std::uint16_t>(time.minute));
}

// A string of at most `capacity` characters at `offset`: its length byte
// (or the one given), then its characters.
void put_string(std::string& record, std::size_t offset, std::size_t capacity,
                std::string_view text, std::optional<std::uint8_t> length) {
    // The characters are capped at the capacity even when a false length byte is given, so a
    // damaged length never spills text into the next field.
    const std::size_t kept = std::min(text.size(), capacity);
    record[offset] = static_cast<char>(length.value_or(static_cast<std::uint8_t>(kept)));
    std::copy_n(text.begin(), kept, record.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

Time a_minute_later(Time time) { return {time.hour, static_cast<std::int16_t>(time.minute + 1)}; }

}  // namespace

std::string header_record(std::string_view site, std::string_view year,
                          std::optional<std::uint8_t> site_length,
                          std::optional<std::uint8_t> year_length, char filler) {
    std::string record(time_record_bytes, filler);
    record[0] = static_cast<char>(header_kind);
    // The site takes bytes 1 to 26 with its length byte, so the year's length byte follows
    // directly at 27.
    put_string(record, 1, 25, site, site_length);
    put_string(record, 27, 4, year, year_length);
    return record;
}

std::string time_record(const TimeRecord& time, char filler) {
    std::string record(time_record_bytes, filler);
    record[0] = static_cast<char>(time_kind);
    record[1] = time.start ? 1 : 0;
    put_string(record, 2, 30, time.name, time.name_length);
    put_date(record, 33, time.actual_date);
    put_time(record, 39, time.actual_time);
    put_date(record, 43, time.system_date);
    put_time(record, 49, time.system_time);
    // The cast keeps the bit pattern of a negative count: -1 is written as FF FF.
    put_word(record, 53, static_cast<std::uint16_t>(time.deleted));
    put_word(record, 55, static_cast<std::uint16_t>(time.refused));
    return record;
}

TimeRecord opening(std::string name, Date date, Time time, std::int16_t deleted,
                   std::int16_t refused) {
    return {true,    std::move(name), date,        time, date, a_minute_later(time),
            deleted, refused,         std::nullopt};
}

TimeRecord closing(std::string name, Date date, Time time, std::int16_t deleted,
                   std::int16_t refused) {
    return {false,   std::move(name), date,        time, date, a_minute_later(time),
            deleted, refused,         std::nullopt};
}

}  // namespace zarn::testing
