/*
 * Writes an index file with no keys as two 512-byte blocks. TB_CREATENDX checks the key length,
 * header_for derives the entry sizes, encode lays them out as bytes, and a zero block follows as
 * the root.
 */
#include "engine/tbxndx.h"

#include <algorithm>

#include "engine/tbxvar.h"
#include "platform/dos_file.h"

namespace zarn::engine {

namespace {

constexpr std::size_t block_size = 512;
constexpr std::uint16_t numeric_key_length = 8;
constexpr std::uint16_t numeric_entry_extra = 8;
constexpr std::uint16_t character_entry_extra = 10;
constexpr std::int16_t longest_character_key = 245;  // 245 + 10 still fits a byte
constexpr std::uint16_t entry_room = 504;

using Block = std::array<std::uint8_t, block_size>;

void put16(Block& block, std::size_t at, std::uint16_t value) {
    block[at] = static_cast<std::uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void put32(Block& block, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

NDXHDR header_for(std::string_view keyexpr, std::int16_t keylen, bool numeric, bool unique) {
    NDXHDR header;
    if (numeric) {
        header.KEYLEN = numeric_key_length;
        header.KEYTYPE = 1;
        header.KRECLEN = numeric_key_length + numeric_entry_extra;
    } else {
        header.KEYLEN = static_cast<std::uint16_t>(keylen);
        header.KRECLEN = static_cast<std::uint16_t>(keylen + character_entry_extra);
    }
    // Whole entries only. A numeric key gives 504 / 16 = 31 per block, a 10-character key 504 / 20
    // = 25, and the longest, 245, gives 504 / 255 = 1.
    header.RPERBLK = entry_room / header.KRECLEN;
    header.SPARE2[3] = unique ? 1 : 0;
    // An expression of 100 characters or more fills the field and leaves no NUL after it.
    std::copy_n(keyexpr.begin(), std::min(keyexpr.size(), header.KEYEXPR.size()),
                header.KEYEXPR.begin());
    return header;
}

Block encode(const NDXHDR& header) {
    // Starting from zeros clears bytes 124 to 511, which no field covers. Explicit offsets keep
    // the layout independent of how the compiler pads NDXHDR.
    Block block{};
    put32(block, 0, header.ROOTBLK);
    put32(block, 4, header.NRBLKS);
    put32(block, 8, header.SPARE1);
    put16(block, 12, header.KEYLEN);
    put16(block, 14, header.RPERBLK);
    put16(block, 16, header.KEYTYPE);
    put16(block, 18, header.KRECLEN);
    std::copy(header.SPARE2.begin(), header.SPARE2.end(), block.begin() + 20);
    std::transform(header.KEYEXPR.begin(), header.KEYEXPR.end(), block.begin() + 24,
                   [](char c) { return static_cast<std::uint8_t>(c); });
    return block;
}

}  // namespace

std::int16_t TB_CREATENDX(std::string_view path, std::string_view keyexpr, std::int16_t keylen,
                          bool numeric, bool unique) {
    // Tested before create_file, so a bad length leaves an existing index as it was. For a numeric
    // key keylen is ignored.
    if (!numeric && (keylen < 1 || keylen > longest_character_key)) return TBEERROR;
    dos::DosFile file;
    if (const int result = dos::create_file(path, file); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    const Block header = encode(header_for(keyexpr, keylen, numeric, unique));
    int result = file.write(header.data(), header.size());
    if (result == 0) {
        const Block empty_root{};
        result = file.write(empty_root.data(), empty_root.size());
    }
    // The file is closed even after a failed write, but the close code is returned only when both
    // writes succeeded, so the first failure is the one reported.
    const int closed = file.close();
    return static_cast<std::int16_t>(result != 0 ? result : closed);
}

}  // namespace zarn::engine
