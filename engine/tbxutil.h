#pragma once
// The engine's small string and number routines.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zarn::engine {

// `s` without its trailing blanks and NUL characters.
std::string TB_TRIM(std::string_view s);
// The number of bytes before the first NUL byte, at most 1000.
std::int16_t TB_LEN(std::span<const std::uint8_t> bytes);
// The 10 character bytes of a field name: its first 10 characters, the
// places after them NUL. (A C++ string has no unused places to clear, so the
// padded form is handed back instead of being made in place.)
std::array<char, 10> TB_NULLTERM(std::string_view s);
std::int32_t TB_MINN(std::int32_t a, std::int32_t b);
std::int32_t TB_MAXN(std::int32_t a, std::int32_t b);
// `s` with a to z turned into A to Z; every other byte unchanged.
std::string TB_UP(std::string_view s);

}  // namespace zarn::engine
