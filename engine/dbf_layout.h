#pragma once
// The bytes of a table file's header and field descriptors, at their fixed
// offsets, little-endian.

#include <array>
#include <cstdint>
#include <span>

#include "engine/tbxvar.h"

namespace zarn::engine {

inline constexpr std::size_t header_size = 32;
inline constexpr std::size_t descriptor_size = 32;
inline constexpr std::uint8_t header_terminator = 0x0D;
inline constexpr std::uint8_t end_of_file_mark = 0x1A;
inline constexpr std::uint8_t dbase3_format = 0x03;
inline constexpr std::uint8_t dbase3_memo_format = 0x83;

using HeaderBytes = std::array<std::uint8_t, header_size>;
using DescriptorBytes = std::array<std::uint8_t, descriptor_size>;

HeaderBytes encode_header(const DBFHDR& header);
DBFHDR decode_header(std::span<const std::uint8_t, header_size> bytes);

DescriptorBytes encode_descriptor(const DBFBLOCK& block);
DBFBLOCK decode_descriptor(std::span<const std::uint8_t, descriptor_size> bytes);

// The header length of a table of n fields: the descriptors and the terminator.
constexpr std::uint16_t header_length_for(int n) {
    return static_cast<std::uint16_t>(header_size + descriptor_size * n + 1);
}

}  // namespace zarn::engine
