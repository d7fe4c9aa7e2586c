#include "platform/password.h"

#include <crypt.h>
#include <string.h>

#include <memory>

namespace zarn::platform {

namespace {

// crypt(3)'s working area is some 32 KiB: kept off the stack, and wiped
// afterwards because it holds material derived from the password.
class CryptArea {
public:
    CryptArea() : data_(std::make_unique<crypt_data>()) {}
    ~CryptArea() { ::explicit_bzero(data_.get(), sizeof(crypt_data)); }
    CryptArea(const CryptArea&) = delete;
    CryptArea& operator=(const CryptArea&) = delete;

    // The hash of `phrase` under `setting` (a salt or a whole hash), or null.
    const char* hash(const std::string& phrase, const std::string& setting) {
        return ::crypt_rn(phrase.c_str(), setting.c_str(), data_.get(),
                          static_cast<int>(sizeof(crypt_data)));
    }

private:
    std::unique_ptr<crypt_data> data_;
};

// crypt(3) reads C strings: a NUL inside would cut the text short, and the
// part before it would then pass for the whole.
bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Compares without stopping at the first difference, so that the time taken
// tells nothing about how much of a guess was right.
bool equal_in_constant_time(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// The methods a hash may use: yescrypt, SHA-512, SHA-256 and bcrypt (its
// three current prefixes). The older ones are refused whatever crypt(3)
// still accepts: a DES hash, say, matches any password that begins with the
// right 8 characters, and MD5 falls to a guess in hours.
bool uses_a_modern_method(std::string_view hash) {
    constexpr std::string_view prefixes[] = {"$y$", "$6$", "$5$", "$2b$", "$2a$", "$2y$"};
    for (const std::string_view prefix : prefixes) {
        if (hash.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

bool password_matches(std::string_view typed, std::string_view hash) {
    if (!uses_a_modern_method(hash)) return false;
    if (holds_nul(typed) || holds_nul(hash)) return false;
    CryptArea area;
    const char* computed = area.hash(std::string(typed), std::string(hash));
    return computed != nullptr && equal_in_constant_time(computed, hash);
}

std::string make_password_hash(std::string_view password) {
    if (holds_nul(password)) return {};
    char salt[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    if (::crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt) == nullptr) return {};
    CryptArea area;
    const char* computed = area.hash(std::string(password), salt);
    if (computed == nullptr || *computed == '*') return {};
    return computed;
}

}  // namespace zarn::platform
