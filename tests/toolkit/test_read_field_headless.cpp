// The field reader driven by a key script through the headless presenter, as
// whole programs are tested: the keys come from the script, and every key
// wait leaves the screen in the transcript.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/read_field.h"

namespace zarn::toolkit {
namespace {

using testing::HeadlessScreen;
using testing::TempSystem;

class HeadlessReadField : public ::testing::Test {
protected:
    // Runs READ_STRING (or READ_PASSWORD) at column 10, row 5 over a script.
    std::string read(const std::string& script, const std::string& text, bool password = false) {
        screen.emplace(system, script);
        RTTT = ReadSettings{};
        RTTT.WHITESPACE = ' ';
        return password ? READ_PASSWORD(10, 5, 8, "Name ", 0, text)
                        : READ_STRING(10, 5, 8, "Name ", 0, text);
    }

    std::string transcript() const { return screen->transcript(); }

    TempSystem system;
    std::optional<HeadlessScreen> screen;
};

TEST_F(HeadlessReadField, EditsWithTheKeysOfTheScript) {
    struct Case {
        const char* script;
        const char* text;
        const char* expected;
        int ending_key;
    };
    const Case cases[] = {
        {"abc<Enter>", "", "abc", 13},
        {"<Home>x<Enter>", "abc", "xabc", 13},
        {"<Home><Del><End>z<Enter>", "abc", "bcz", 13},
        {"<Left><BS><Enter>", "abc", "ac", 13},
        {"<Ins><Home>XY<Enter>", "abc", "XYc", 13},
        {"zz<Esc>", "abc", "abc", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(read(c.script, c.text), c.expected);
        EXPECT_EQ(R_CHAR, c.ending_key);
    }
}

TEST_F(HeadlessReadField, EveryKeyWaitShowsTheFieldInTheTranscript) {
    EXPECT_EQ(read("ab<Enter>", ""), "ab");
    const std::string shown = transcript();
    EXPECT_NE(shown.find("         Name"), std::string::npos);
    EXPECT_NE(shown.find("         Name a\n"), std::string::npos);
    EXPECT_NE(shown.find("         Name ab\n"), std::string::npos);
}

TEST_F(HeadlessReadField, APasswordNeverReachesTheTranscript) {
    EXPECT_EQ(read("Secret<Enter>", "", true), "Secret");
    const std::string shown = transcript();
    EXPECT_EQ(shown.find("Secret"), std::string::npos);
    EXPECT_EQ(shown.find("ecr"), std::string::npos);
    EXPECT_NE(shown.find("Name *****"), std::string::npos);
}

}  // namespace
}  // namespace zarn::toolkit
