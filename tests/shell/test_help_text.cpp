// The help file "MenuHelp.txt": its lines parsed, and the help lines of the
// shell's record filled from it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/utils.h"
#include "shell/help_text.h"
#include "shell/shell_state.h"
#include "tests/support/temp_system.h"

namespace zarn::shell {
namespace {

// " " then the text blank-filled to 79 characters.
std::string entry(std::string_view text) {
    std::string result = " " + std::string(text);
    result.resize(80, ' ');
    return result;
}

struct LineCase {
    std::string line;
    int menu;
    int item;
    std::string expected_entry;
};

TEST(HelpLine, ParsesMenuItemAndTextAsTheFileGivesThem) {
    const std::string long_text(100, 'y');
    const std::string over_255 = "1 1 " + std::string(300, 'z');
    const LineCase cases[] = {
        {"1 1 Leave Zarn", 1, 1, entry("Leave Zarn")},
        // Blanks before the text are dropped; inner and trailing ones kept.
        {"3 2     Merge  PLIM files   ", 3, 2, entry("Merge  PLIM files   ")},
        {"   4    7 x", 4, 7, entry("x")},
        // A text longer than 79 characters is cut to 79.
        {"2 5 " + long_text, 2, 5, " " + long_text.substr(0, 79)},
        // A line is taken up to 255 characters, so its text is cut there too.
        {over_255, 1, 1, " " + std::string(79, 'z')},
        // Fewer than three words: an empty text.
        {"6 3", 6, 3, entry("")},
        {"6 3   ", 6, 3, entry("")},
        {"", 0, 0, entry("")},
        // A word that is no number counts as 0.
        {"x 2 text", 0, 2, entry("text")},
        {"5 two text", 5, 0, entry("text")},
        {"8 1 text", 8, 1, entry("text")},
        // Only the blank separates words.
        {"1\t2 3 text", 0, 3, entry("text")},
    };
    for (const LineCase& c : cases) {
        const HelpLine parsed = parse_help_line(c.line);
        EXPECT_EQ(parsed.menu, c.menu) << "line '" << c.line << "'";
        EXPECT_EQ(parsed.item, c.item) << "line '" << c.line << "'";
        EXPECT_EQ(parsed.entry, c.expected_entry) << "line '" << c.line << "'";
        EXPECT_EQ(parsed.entry.size(), 80u) << "line '" << c.line << "'";
    }
}

class HelpText : public ::testing::Test {
protected:
    HelpText() {
        // What an earlier test or run left must not survive the read.
        for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
            for (int item = 1; item <= common::MAXMENUCHOICES; ++item) {
                GLOBALS().set_MENUHELP(menu, item, "stale");
            }
        }
    }

    static void expect_all_blank_but(int menu, int item, std::string_view expected) {
        for (int m = 1; m <= common::NUMMENUS; ++m) {
            for (int i = 1; i <= common::MAXMENUCHOICES; ++i) {
                const std::string wanted =
                    m == menu && i == item ? std::string(expected) : std::string(80, ' ');
                EXPECT_EQ(GLOBALS().MENUHELP(m, i), wanted) << "menu " << m << ", item " << i;
            }
        }
    }

    testing::TempSystem system_;
};

TEST_F(HelpText, MissingFileLeavesEveryHelpLineBlank) {
    READHELPTEXT();
    expect_all_blank_but(0, 0, "");
}

TEST_F(HelpText, FileThatIsADirectoryLeavesEveryHelpLineBlank) {
    system_.make_directory("ZARN/MENUHELP.TXT");
    READHELPTEXT();
    expect_all_blank_but(0, 0, "");
}

TEST_F(HelpText, LinesOutsideTheMenusAreSkippedAndALaterLineReplacesAnEarlier) {
    system_.write_file("ZARN/menuhelp.txt",
                       "3 2 first\r\n"
                       "8 1 menu eight\r\n"
                       "0 1 menu nought\r\n"
                       "1 0 item nought\r\n"
                       "1 8 item eight\r\n"
                       "one 1 not a number\r\n"
                       "\r\n"
                       "3 2    Merge  PLIM files  \r\n");
    READHELPTEXT();
    expect_all_blank_but(3, 2, entry("Merge  PLIM files  "));
}

TEST_F(HelpText, LastLineWithoutLineEndCounts) {
    system_.write_file("ZARN/MenuHelp.txt", "1 1 one\r\n7 7 seven");
    READHELPTEXT();
    EXPECT_EQ(GLOBALS().MENUHELP(1, 1), entry("one"));
    EXPECT_EQ(GLOBALS().MENUHELP(7, 7), entry("seven"));
}

TEST_F(HelpText, ShippedFileGivesEveryItemOfTheSevenMenusAHelpLine) {
    system_.write_file("ZARN/MenuHelp.txt", [] {
        std::ifstream file(ZARN_DATA_DIR "/MenuHelp.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }());
    READHELPTEXT();
    const int items[] = {7, 5, 5, 3, 3, 6, 6};
    for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
        for (int item = 1; item <= items[menu - 1]; ++item) {
            const std::string help = GLOBALS().MENUHELP(menu, item);
            EXPECT_NE(help, std::string(80, ' ')) << "menu " << menu << ", item " << item;
            EXPECT_EQ(help.front(), ' ');
        }
    }
}

}  // namespace
}  // namespace zarn::shell
