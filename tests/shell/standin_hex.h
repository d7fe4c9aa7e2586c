#pragma once
// Bytes as the stand-in logs them and its tests compare them: lower-case
// hexadecimal, two digits each. One definition for both sides, so that
// the log and what a test expects are written alike.

#include <cstdio>
#include <string>
#include <string_view>

namespace zarn::testing {

inline std::string hex_of(std::string_view bytes) {
    std::string hex;
    for (const char byte : bytes) {
        char digits[3] = {};
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex;
}

}  // namespace zarn::testing
