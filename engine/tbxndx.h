#pragma once
// Empty dBASE III index files: a header block and an empty root block, 1024
// bytes. Keys are added and searched by the programs that use the indexes,
// never by this engine.

#include <array>
#include <cstdint>
#include <string_view>

namespace zarn::engine {

// The 124 bytes of an index header, field for field; the rest of its 512-byte
// block is zero.
struct NDXHDR {
    std::uint32_t ROOTBLK = 1;
    std::uint32_t NRBLKS = 2;
    std::uint32_t SPARE1 = 0;
    std::uint16_t KEYLEN = 0;
    std::uint16_t RPERBLK = 0;
    std::uint16_t KEYTYPE = 0;  // 0 character key, 1 numeric key
    std::uint16_t KRECLEN = 0;
    std::array<std::uint8_t, 4> SPARE2{};  // the last byte: 1 for a unique index
    std::array<char, 100> KEYEXPR{};       // NUL-padded
};

// Creates (or replaces) the index file `path` for the key expression (cut to
// 100 characters) and key length; a numeric key is always 8 long. 0 or the
// first file failure's code. A character key must be 1 to 245 long, so that
// its entry length fits its byte: otherwise TBEERROR (507) and no file is
// made.
std::int16_t TB_CREATENDX(std::string_view path, std::string_view keyexpr, std::int16_t keylen,
                          bool numeric, bool unique);

}  // namespace zarn::engine
