/*
 * Small stateless helpers for text, byte buffers and numbers; those that return text build a new
 * value and leave their input alone.
 */
#include "engine/tbxutil.h"

#include <algorithm>

namespace zarn::engine {

namespace {

constexpr std::size_t longest_counted_text = 1000;

}  // namespace

std::string TB_TRIM(std::string_view s) {
    // The length 2 is needed because a plain literal would end at its NUL. Blanks inside the text
    // stay: "A B  " becomes "A B".
    const std::size_t end = s.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::int16_t TB_LEN(std::span<const std::uint8_t> bytes) {
    // The search stops at the buffer's end or at 1000 bytes, so a buffer without a NUL answers its
    // size or 1000, which fits the 16-bit result.
    const std::size_t limit = std::min(bytes.size(), longest_counted_text);
    const auto end = std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(limit),
                               std::uint8_t{0});
    return static_cast<std::int16_t>(end - bytes.begin());
}

std::array<char, 10> TB_NULLTERM(std::string_view s) {
    std::array<char, 10> padded{};
    std::copy_n(s.begin(), std::min(s.size(), padded.size()), padded.begin());
    return padded;
}

std::int32_t TB_MINN(std::int32_t a, std::int32_t b) { return std::min(a, b); }

std::int32_t TB_MAXN(std::int32_t a, std::int32_t b) { return std::max(a, b); }

std::string TB_UP(std::string_view s) {
    std::string upper(s);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace zarn::engine
