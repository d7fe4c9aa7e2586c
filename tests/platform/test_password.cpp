#include "platform/password.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace zarn::platform
