/*
 * Converts table headers and field descriptors between their structures and 32-byte images.
 * Encoders and decoders share one set of offsets and the same little-endian helpers, so a changed
 * offset moves both directions together. Nothing here touches a file or keeps state; callers read
 * and write the images themselves.
 */
#include "engine/dbf_layout.h"

#include <algorithm>

namespace zarn::engine {

namespace {

// Header offsets.
constexpr std::size_t format_at = 0;
constexpr std::size_t year_at = 1;
constexpr std::size_t month_at = 2;
constexpr std::size_t day_at = 3;
constexpr std::size_t record_count_at = 4;
constexpr std::size_t header_length_at = 8;
constexpr std::size_t record_length_at = 10;
// From here to the end of the header 20 bytes remain, the most that UNUSED may fill.
constexpr std::size_t unused_at = 12;

// Descriptor offsets.
constexpr std::size_t name_at = 0;
constexpr std::size_t type_at = 11;
constexpr std::size_t address1_at = 12;
constexpr std::size_t address2_at = 14;
constexpr std::size_t width_at = 16;
constexpr std::size_t decimals_at = 17;
// Leaves 14 bytes of the descriptor for WORKAREA.
constexpr std::size_t work_area_at = 18;

// Low byte first: a header length of 321 (0x0141, nine fields) is stored as 41 01. The span must
// reach at least to at + 1, as the index is not checked.
void put16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    // The cast keeps the low eight bits of each shift: 1000 (0x3E8) becomes E8 03 00 00.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Each byte is widened to unsigned 32 bits before the shift, so a top byte of 0x80 or more
    // never passes through a signed int.
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

}  // namespace

HeaderBytes encode_header(const DBFHDR& header) {
    HeaderBytes bytes{};
    bytes[format_at] = header.TB;
    bytes[year_at] = header.YEAR;
    bytes[month_at] = header.MONTH;
    bytes[day_at] = header.DAY;
    // A signed count travels as its bit pattern; decode_header casts it back, so a negative value
    // survives the round trip.
    put32(bytes, record_count_at, static_cast<std::uint32_t>(header.RECCNT));
    put16(bytes, header_length_at, header.HDRLEN);
    put16(bytes, record_length_at, header.RECLEN);
    std::copy(header.UNUSED.begin(), header.UNUSED.end(), bytes.begin() + unused_at);
    return bytes;
}

// Accepts whatever the bytes say: comparing TB with the format constants, or the lengths with the
// file, is left to the caller.
DBFHDR decode_header(std::span<const std::uint8_t, header_size> bytes) {
    DBFHDR header;
    header.TB = bytes[format_at];
    header.YEAR = bytes[year_at];
    header.MONTH = bytes[month_at];
    header.DAY = bytes[day_at];
    header.RECCNT = static_cast<std::int32_t>(get32(bytes, record_count_at));
    header.HDRLEN = get16(bytes, header_length_at);
    header.RECLEN = get16(bytes, record_length_at);
    std::copy_n(bytes.begin() + unused_at, header.UNUSED.size(), header.UNUSED.begin());
    return header;
}

DescriptorBytes encode_descriptor(const DBFBLOCK& block) {
    DescriptorBytes bytes{};
    // Copies the whole FIELDNM array, including what follows a shorter name, so decoding restores
    // it byte for byte.
    std::transform(block.FIELDNM.begin(), block.FIELDNM.end(), bytes.begin() + name_at,
                   [](char c) { return static_cast<std::uint8_t>(c); });
    bytes[type_at] = static_cast<std::uint8_t>(block.DTYPE);
    put16(bytes, address1_at, static_cast<std::uint16_t>(block.DADDR1));
    put16(bytes, address2_at, static_cast<std::uint16_t>(block.DADDR2));
    bytes[width_at] = block.WIDTH;
    bytes[decimals_at] = block.DEC;
    std::copy(block.WORKAREA.begin(), block.WORKAREA.end(), bytes.begin() + work_area_at);
    return bytes;
}

DBFBLOCK decode_descriptor(std::span<const std::uint8_t, descriptor_size> bytes) {
    DBFBLOCK block;
    std::transform(bytes.begin() + name_at, bytes.begin() + name_at + block.FIELDNM.size(),
                   block.FIELDNM.begin(), [](std::uint8_t b) { return static_cast<char>(b); });
    block.DTYPE = static_cast<char>(bytes[type_at]);
    // The cast back to signed mirrors encode_descriptor: FF FF reads as -1, not 65535.
    block.DADDR1 = static_cast<std::int16_t>(get16(bytes, address1_at));
    block.DADDR2 = static_cast<std::int16_t>(get16(bytes, address2_at));
    block.WIDTH = bytes[width_at];
    block.DEC = bytes[decimals_at];
    std::copy_n(bytes.begin() + work_area_at, block.WORKAREA.size(), block.WORKAREA.begin());
    return block;
}

}  // namespace zarn::engine
