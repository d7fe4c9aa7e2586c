#include <crypt.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "platform/password.h"

namespace zarn::platform {
namespace {

// The hash mkpasswd (Debian package whois) makes of "SECRET" with the given
// options, as an administrator would put it into Zarn.ini.
std::string mkpasswd_hash(const std::string& options) {
    const std::string command = "mkpasswd " + options + " SECRET";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[512];
    while (const size_t count = ::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    ::pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

struct HashSource {
    const char* name;
    std::string hash;
};

TEST(PasswordTest, OnlyTheExactPasswordMatches) {
    const std::vector<HashSource> sources = {
        {"mkpasswd --method=sha-512", mkpasswd_hash("--method=sha-512")},
        {"mkpasswd default method", mkpasswd_hash("")},
        {"make_password_hash", make_password_hash("SECRET")},
    };
    const std::string with_nul("SECRET\0tail", 11);
    const std::vector<std::pair<std::string, bool>> attempts = {
        {"SECRET", true},   {"secret", false}, {"", false},
        {"SECRET ", false}, {"SECRE", false},  {with_nul, false},
    };
    for (const HashSource& source : sources) {
        SCOPED_TRACE(std::string(source.name) + ": " + source.hash);
        ASSERT_GT(source.hash.size(), 13u) << "mkpasswd (package whois) is needed";
        ASSERT_EQ(source.hash.front(), '$');
        for (const auto& [typed, expected] : attempts) {
            EXPECT_EQ(password_matches(typed, source.hash), expected)
                << "typed " << ::testing::PrintToString(typed);
        }
    }
    EXPECT_EQ(mkpasswd_hash("--method=sha-512").rfind("$6$", 0), 0u);
}

TEST(PasswordTest, EachNewHashHasAFreshSalt) {
    const std::string first = make_password_hash("SECRET");
    const std::string second = make_password_hash("SECRET");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(password_matches("SECRET", second));
    // A password with a NUL inside cannot be hashed whole.
    EXPECT_EQ(make_password_hash(std::string("SE\0CRET", 7)), "");
}

TEST(PasswordTest, UnusableHashesNeverMatch) {
    const std::string good = make_password_hash("SECRET");
    const std::string empty_password = make_password_hash("");
    ASSERT_FALSE(good.empty());
    const std::vector<std::string> hashes = {
        "",
        "*",
        "!",
        "!" + good,  // a locked entry keeps the old hash behind the mark
        "*" + good,
        "!" + empty_password,  // even when it would otherwise let an empty entry in
        "garbage",
        "$6$",
        "$6$rounds=oops$",
        "$y$",
        "$unknown$salt$hash",
        good.substr(0, good.size() - 1),
        std::string("$6$salt\0$", 9),
    };
    for (const std::string& hash : hashes) {
        for (const char* typed : {"", "SECRET", "garbage", "*", "!"}) {
            EXPECT_FALSE(password_matches(typed, hash))
                << "hash " << ::testing::PrintToString(hash) << " typed \"" << typed << "\"";
        }
    }
}

// A hash of `password` by the method of `prefix`, straight from crypt(3);
// empty when the library does not make that method.
std::string crypt_hash(const char* prefix, const std::string& password) {
    char salt[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    if (::crypt_gensalt_rn(prefix, 0, nullptr, 0, salt, sizeof salt) == nullptr) return {};
    crypt_data data{};
    const char* hash = ::crypt_rn(password.c_str(), salt, &data, sizeof data);
    return hash == nullptr || *hash == '*' ? std::string() : std::string(hash);
}

TEST(PasswordTest, OnlyTheModernMethodsCount) {
    struct Method {
        const char* name;
        const char* prefix;
        bool counts;
    };
    const Method methods[] = {
        {"yescrypt", "$y$", true},
        {"SHA-512", "$6$", true},
        {"SHA-256", "$5$", true},
        {"bcrypt", "$2b$", true},
        {"bcrypt, $2a$", "$2a$", true},
        {"bcrypt, $2y$", "$2y$", true},
        {"DES", "", false},
        {"extended DES", "_", false},
        {"MD5", "$1$", false},
        {"SHA-1", "$sha1$", false},
        {"NT", "$3$", false},
        {"scrypt", "$7$", false},
        {"GOST yescrypt", "$gy$", false},
    };
    int old_methods_made = 0;
    for (const Method& method : methods) {
        const std::string hash = crypt_hash(method.prefix, "SECRET12");
        SCOPED_TRACE(std::string(method.name) + ": " + hash);
        if (hash.empty()) {
            // The modern methods are always there; an old one the library
            // no longer makes cannot be tried.
            EXPECT_FALSE(method.counts) << "crypt(3) makes no hash of this method";
            continue;
        }
        if (!method.counts) ++old_methods_made;
        EXPECT_EQ(password_matches("SECRET12", hash), method.counts);
        EXPECT_FALSE(password_matches("SECRET1", hash));
        // DES reads the first 8 characters only: what follows never counts.
        EXPECT_FALSE(password_matches("SECRET12 and more", hash));
    }
    EXPECT_GT(old_methods_made, 0) << "no old method to refuse was tried";
}

}  // namespace
}  // namespace zarn::platform
