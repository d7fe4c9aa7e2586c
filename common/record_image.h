#pragma once
// Records of fixed size that travel between programs as bytes (the survey
// cards, the load-factor analysis and survey time records): a byte image
// with every field at an explicit offset, read and written through the
// field's descriptor, never through a packed struct of C++ types.
//
// Encoding: integers little-endian; a boolean one byte (0 false, 1 true);
// a string of at most n characters takes n + 1 bytes, a length byte and n
// character bytes. A length byte read from an image is clamped to its
// field, so a damaged record never yields a longer string; a string written
// leaves the character bytes behind its length 0, and a new image is all 0,
// so bytes that no field of a record's variant spans are written as 0.
//
//   TMEREC record(bytes);                       // the first 57 bytes
//   if (record.RECTYPE() == TIME1) name = record.get(TMEREC::NAME);

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace zarn::common {

// A calendar date (MDY of TYPELIST).
struct MDY {
    std::uint16_t MON = 0;
    std::uint16_t DAY = 0;
    std::uint16_t YEAR = 0;
    bool operator==(const MDY&) const = default;
};

// A time of day (TIMETYPE of PDTTYPE).
struct TIMETYPE {
    std::int16_t HOUR = 0;
    std::int16_t MIN = 0;
    bool operator==(const TIMETYPE&) const = default;
};

// The descriptors of a field: where it lies and how it is encoded.
struct ByteField {
    std::size_t offset;
};
struct BooleanField {
    std::size_t offset;
};
struct WordField {  // unsigned 16-bit
    std::size_t offset;
};
struct IntegerField {  // signed 16-bit
    std::size_t offset;
};
struct LongintField {  // signed 32-bit
    std::size_t offset;
};
struct StringField {  // string[max_length]: max_length + 1 bytes
    std::size_t offset;
    std::size_t max_length;
};
struct MdyField {  // MON, DAY, YEAR: three words
    std::size_t offset;
};
struct TimeField {  // HOUR, MIN: two integers
    std::size_t offset;
};

inline constexpr std::size_t MDY_SIZE = 6;
inline constexpr std::size_t TIMETYPE_SIZE = 4;

template <std::size_t Size>
class RecordImage {
public:
    static constexpr std::size_t SIZE = Size;

    // All bytes 0.
    RecordImage() = default;
    // The first SIZE bytes of `bytes`; bytes it lacks read as 0.
    explicit RecordImage(std::string_view bytes) {
        std::memcpy(bytes_.data(), bytes.data(), std::min(bytes.size(), Size));
    }
    explicit RecordImage(std::span<const std::uint8_t> bytes) {
        std::memcpy(bytes_.data(), bytes.data(), std::min(bytes.size(), Size));
    }

    std::span<const std::uint8_t, Size> bytes() const { return bytes_; }
    std::span<std::uint8_t, Size> bytes() { return bytes_; }
    // The image as the bytes a file holds.
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), Size}; }
    // Every byte 0 again, before the next record is filled.
    void clear() { bytes_.fill(0); }

    // The kind byte at offset 0 of every record with variants.
    std::uint8_t kind() const { return bytes_[0]; }
    void set_kind(std::uint8_t kind) { bytes_[0] = kind; }

    std::uint8_t get(ByteField field) const { return bytes_[field.offset]; }
    bool get(BooleanField field) const { return bytes_[field.offset] != 0; }
    std::uint16_t get(WordField field) const { return word_at(field.offset); }
    std::int16_t get(IntegerField field) const {
        return static_cast<std::int16_t>(word_at(field.offset));
    }
    std::int32_t get(LongintField field) const {
        const std::uint32_t low = word_at(field.offset);
        const std::uint32_t high = word_at(field.offset + 2);
        return static_cast<std::int32_t>(low | high << 16);
    }
    std::string get(StringField field) const { return std::string(chars(field)); }
    MDY get(MdyField field) const {
        return {word_at(field.offset), word_at(field.offset + 2), word_at(field.offset + 4)};
    }
    TIMETYPE get(TimeField field) const {
        return {static_cast<std::int16_t>(word_at(field.offset)),
                static_cast<std::int16_t>(word_at(field.offset + 2))};
    }
    // The characters of a string field in place: as many as its length byte
    // says, at most the field's length.
    std::string_view chars(StringField field) const {
        const std::size_t length = std::min<std::size_t>(bytes_[field.offset], field.max_length);
        return {reinterpret_cast<const char*>(bytes_.data() + field.offset + 1), length};
    }

    void set(ByteField field, std::uint8_t value) { bytes_[field.offset] = value; }
    void set(BooleanField field, bool value) { bytes_[field.offset] = value ? 1 : 0; }
    void set(WordField field, std::uint16_t value) { put_word(field.offset, value); }
    void set(IntegerField field, std::int16_t value) {
        put_word(field.offset, static_cast<std::uint16_t>(value));
    }
    void set(LongintField field, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        put_word(field.offset, static_cast<std::uint16_t>(bits & 0xFFFF));
        put_word(field.offset + 2, static_cast<std::uint16_t>(bits >> 16));
    }
    // At most the field's length of `text`; the character bytes behind it 0.
    void set(StringField field, std::string_view text) {
        const std::size_t length = std::min(text.size(), field.max_length);
        bytes_[field.offset] = static_cast<std::uint8_t>(length);
        std::uint8_t* characters = bytes_.data() + field.offset + 1;
        std::memcpy(characters, text.data(), length);
        std::memset(characters + length, 0, field.max_length - length);
    }
    void set(MdyField field, const MDY& date) {
        put_word(field.offset, date.MON);
        put_word(field.offset + 2, date.DAY);
        put_word(field.offset + 4, date.YEAR);
    }
    void set(TimeField field, const TIMETYPE& time) {
        put_word(field.offset, static_cast<std::uint16_t>(time.HOUR));
        put_word(field.offset + 2, static_cast<std::uint16_t>(time.MIN));
    }

private:
    std::uint16_t word_at(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    void put_word(std::size_t offset, std::uint16_t value) {
        bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }

    std::array<std::uint8_t, Size> bytes_{};
};

}  // namespace zarn::common
