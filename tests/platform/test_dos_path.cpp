/*
 * Tables of literal inputs and expected results pin down how DOS path text is read, and the tests
 * create no host files for it. The first tests take the steps one at a time: upper-casing, the cut
 * to eight-three, the validity check and the search for wildcards. The ParseDosPath fixture then
 * runs parse_dos_path, whose expected results show the same cut and the same refusals applied to
 * the components of a whole path, with relative paths resolved against a current directory per
 * drive.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_codes.h"

namespace zarn::dos {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// Bytes from 0x80 up are negative where char is signed, so the code page row also catches a range
// test or a table lookup that trips over them; of its five bytes only the x may change.
TEST(DosUpper, ChangesOnlyTheLettersAToZ) {
    const std::vector<TextCase> cases = {
        {"", ""},
        {"projinfo.dbf", "PROJINFO.DBF"},
        {"AbZz09-_.~", "ABZZ09-_.~"},
        // The neighbours of 'a' and 'z' ('`' and '{') stay as they are.
        {"`az{", "`AZ{"},
        // Code page letters are not ASCII letters.
        {"\x81\xe9\xa4x\xff", "\x81\xe9\xa4X\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        EXPECT_EQ(dos_upper(c.input), c.expected);
    }
}

// The cut comes before the last trimming of blanks. In "ABCDEFG IJ.TX Z" the base is cut to
// "ABCDEFG " and then trimmed to "ABCDEFG", and the extension "TX Z" becomes "TX " and then "TX".
// Nothing is refused at this stage, so a result may still be no valid name.
TEST(NormalizeName, DropsTrailingBlanksAndCutsToEightThree) {
    const std::vector<TextCase> cases = {
        {"PROJ1   ", "PROJ1"},
        {"PROJ1", "PROJ1"},
        {"NAME  .TX ", "NAME.TX"},
        {"NAME.", "NAME"},
        {"NAME.   ", "NAME"},
        {"LONGFILENAME.TEXT", "LONGFILE.TEX"},
        {"ABCDEFGHIJ   .TXT", "ABCDEFGH.TXT"},
        {"ABCDEFG IJ.TX Z", "ABCDEFG.TX"},  // blanks before the cut are dropped too
        {"site1.lfa", "site1.lfa"},  // the caller's spelling is kept
        {"*.*", "*.*"},
        // A second dot stays in the extension, uncut, for the validity check to refuse.
        {"X.TAR.GZ", "X.TAR.GZ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        EXPECT_EQ(normalize_name(c.input), c.expected);
    }
}

TEST(IsValidDosName, AcceptsEightThreeNamesOfDosCharacters) {
    const std::vector<std::string> valid = {
        "A", "PROJINFO.DBF", "projinfo.dbf", "x.y", "12345678.123", "a-b_c.$$$",
        "{A}.~1", "!#%&'()@.^`",
    };
    for (const auto& name : valid) {
        SCOPED_TRACE("name: \"" + name + "\"");
        EXPECT_TRUE(is_valid_dos_name(name));
    }
}

// The check does not shorten: "123456789" and "A.1234" are one character over and are refused, so
// a caller that wants the cut must normalize first. "." and ".." are refused as well, although
// parse_dos_path accepts them as steps, and so are wildcards, which it lets through in "*.LFA".
TEST(IsValidDosName, RefusesWhatDosCannotStore) {
    const std::vector<std::string> invalid = {
        "",         ".",       "..",     ".hidden", "NAME.", "123456789", "A.1234",
        "x.tar.gz", "A B",     " A",     "A+B",     "A<B",   "A>B",       "A|B",
        "A,B",      "A;B",     "A=B",    "A\"B",    "A[B]",  "A:B",       "A\\B",
        "A/B",      "*.*",     "A?",     "A*",      "A\tB",  "A\x7f",
        // A host's UTF-8 name ("café.txt") is nothing a DOS program could show.
        "caf\xc3\xa9.txt",
    };
    for (const auto& name : invalid) {
        SCOPED_TRACE("name: \"" + name + "\"");
        EXPECT_FALSE(is_valid_dos_name(name));
    }
}

TEST(HasWildcards, SeesStarAndQuestionMark) {
    EXPECT_TRUE(has_wildcards("*.*"));
    EXPECT_TRUE(has_wildcards("A?.TXT"));
    EXPECT_TRUE(has_wildcards("C:\\ZARN\\PR*\\X"));
    EXPECT_FALSE(has_wildcards("PROJINFO.DBF"));
    EXPECT_FALSE(has_wildcards(""));
}

TEST(DosPathText, ShowsDriveRootAndComponents) {
    // The parentheses around the braces are needed: the preprocessor does not group by braces, so
    // the comma inside them would split the macro's arguments.
    EXPECT_EQ((DosPath{'A', {}}).text(), "A:\\");
    EXPECT_EQ((DosPath{'C', {"ZARN", "Proj1"}}).text(), "C:\\ZARN\\Proj1");
    EXPECT_EQ((DosPath{'C', {"ZARN", "Proj1"}}).upper_text(), "C:\\ZARN\\PROJ1");
}

TEST(DosPathEquality, IgnoresCaseOnly) {
    EXPECT_EQ((DosPath{'C', {"zarn", "proj1"}}), (DosPath{'C', {"ZARN", "PROJ1"}}));
    EXPECT_FALSE((DosPath{'C', {"ZARN"}}) == (DosPath{'D', {"ZARN"}}));
    // One path is the beginning of the other here, so a comparison that stopped at the end of the
    // shorter list would call them equal.
    EXPECT_FALSE((DosPath{'C', {"ZARN"}}) == (DosPath{'C', {"ZARN", "PROJ1"}}));
    EXPECT_FALSE((DosPath{'C', {"ZARN"}}) == (DosPath{'C', {}}));
}

// Parsing against C as the current drive, C:\ZARN its current directory and
// A:\DATA that of drive A; the other drives are at their roots.
class ParseDosPath : public ::testing::Test {
protected:
    ParseDosPath() {
        // The index is the letter's distance from 'A', which is why entry 0 below is drive A and
        // entry 2 is drive C.
        for (char letter = 'A'; letter <= 'Z'; ++letter) current_.push_back(DosPath{letter, {}});
        current_[0] = DosPath{'A', {"DATA"}};
        current_[2] = DosPath{'C', {"ZARN"}};
    }

    std::vector<DosPath> current_;
};

struct ParseCase {
    std::string input;
    int expected_code = 0;
    std::string expected_text;  // when the code is 0
};

// A path without a drive uses drive C, and one without a leading separator starts from that
// drive's own current directory: "A:X" gives A:\DATA\X, while "\X" skips C:\ZARN and gives C:\X.
// The drive letter comes out in upper case, but the components keep their spelling.
TEST_F(ParseDosPath, ResolvesDrivesDirectoriesAndSeparators) {
    const std::vector<ParseCase> cases = {
        {"C:\\ZARN\\PROJ1", code::success, "C:\\ZARN\\PROJ1"},
        {"c:\\zarn\\proj1", code::success, "C:\\zarn\\proj1"},
        {"A:\\", code::success, "A:\\"},
        {"\\X", code::success, "C:\\X"},
        {"A:X", code::success, "A:\\DATA\\X"},
        {"a:x", code::success, "A:\\DATA\\x"},
        {"A:", code::success, "A:\\DATA"},
        {"B:X", code::success, "B:\\X"},
        {"PROJ1\\InpData", code::success, "C:\\ZARN\\PROJ1\\InpData"},
        {".", code::success, "C:\\ZARN"},
        {".\\PROJ1", code::success, "C:\\ZARN\\PROJ1"},
        {"C:\\ZARN/PROJ1\\INPDATA/x.lfa", code::success, "C:\\ZARN\\PROJ1\\INPDATA\\x.lfa"},
        {"/ZARN/PROJ1", code::success, "C:\\ZARN\\PROJ1"},
        {"C:\\ZARN\\\\PROJ1\\", code::success, "C:\\ZARN\\PROJ1"},
        {"C:\\ZARN\\\\\\PROJ1\\\\", code::success, "C:\\ZARN\\PROJ1"},
        {"C:\\ZARN\\PROJ1   \\InpData", code::success, "C:\\ZARN\\PROJ1\\InpData"},
        {"C:\\ZARN\\PROJ1   \\NAME  .TX ", code::success, "C:\\ZARN\\PROJ1\\NAME.TX"},
        {"C:\\ZARN\\LONGFILENAME.TEXT", code::success, "C:\\ZARN\\LONGFILE.TEX"},
        {"C:\\ZARN\\*.LFA", code::success, "C:\\ZARN\\*.LFA"},
        // ".." climbs one level and stops at the drive's root.
        {"C:\\ZARN\\PROJ1\\..", code::success, "C:\\ZARN"},
        {"..", code::success, "C:\\"},
        {"..\\..\\..", code::success, "C:\\"},
        {"C:\\..", code::success, "C:\\"},
        {"C:\\..\\..\\X", code::success, "C:\\X"},
        {"C:\\ZARN\\..\\..\\X", code::success, "C:\\X"},
        {"A:..\\..\\Y", code::success, "A:\\Y"},
        {"C:\\ZARN\\..  \\X", code::success, "C:\\X"},
        {"1:\\X", code::invalid_drive, ""},
        {"?:\\X", code::invalid_drive, ""},
        {"[:\\X", code::invalid_drive, ""},
        {"C:\\ZARN\\A+B", code::path_not_found, ""},
        {"C:\\ZARN\\A<B", code::path_not_found, ""},
        {"C:\\ZARN\\A B", code::path_not_found, ""},
        {"A B\\X", code::path_not_found, ""},
        {"C:\\ZARN\\X.TAR.GZ", code::path_not_found, ""},
        {"C:\\ZARN\\.hidden", code::path_not_found, ""},
        {"C:\\ZARN\\...", code::path_not_found, ""},
        {"C:\\ZARN\\   \\X", code::path_not_found, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        DosPath out;
        // ASSERT leaves the test at the first wrong code, so the text is compared only after the
        // expected code came back.
        ASSERT_EQ(parse_dos_path(c.input, 'C', current_, out), c.expected_code);
        if (c.expected_code == code::success) {
            EXPECT_EQ(out.text(), c.expected_text);
        }
    }
}

// The components are compared one by one because text() joins them with backslashes: a component
// that still held a separator could look right there.
TEST_F(ParseDosPath, GivesComponentsWithoutSeparatorsOrBlanks) {
    DosPath out;
    ASSERT_EQ(parse_dos_path("c:\\zarn\\PROJ1   \\/InpData\\", 'C', current_, out), code::success);
    EXPECT_EQ(out.drive, 'C');
    EXPECT_EQ(out.components, (std::vector<std::string>{"zarn", "PROJ1", "InpData"}));
}

TEST_F(ParseDosPath, DriveWithoutCurrentDirectoryStartsAtItsRoot) {
    DosPath out;
    // The list of current directories is empty, so looking up drive D, index 3, must allow for a
    // list that is too short.
    ASSERT_EQ(parse_dos_path("X", 'D', {}, out), code::success);
    EXPECT_EQ(out.text(), "D:\\X");
}

}  // namespace
}  // namespace zarn::dos
