/*
 * Feeds queued keys to READ_STRING, READ_STRING_UPPER and READ_PASSWORD and checks the text
 * returned, the ending key left in R_CHAR, and what stood on the screen meanwhile. Settings go
 * into the global RTTT and keys into the fake screen before a read starts, since the read runs
 * until it meets an ending key. An idle hook set by the fixture copies the screen and the cursor
 * at each key wait, so the tests can look at moments inside a read that has already returned. A
 * table of edits covers the editing keys, and the single tests after it cover ending keys,
 * colours, frames, the cursor and passwords.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/video.h"
#include "tests/support/fake_presenter.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {
namespace {

using testing::FakeScreen;
namespace key = platform::key;

// What the user saw at one key wait.
struct Seen {
    // Row r is at index r - 1, and column c of it at index c - 1.
    std::vector<std::string> rows;  // rows 1 to 25
    int cursor_column = 0;          // from 1
    int cursor_row = 0;
    bool cursor_visible = false;
};

// The screen, its key queue and the list of snapshots last for a whole test, so a second read in
// the same test adds to what the first one left.
class ReadField : public ::testing::Test {
protected:
    void SetUp() override {
        RTTT = ReadSettings{};
        R_CHAR = 0;
        // Runs once for each key waited for, before that key is taken: seen[0] is the field as
        // first drawn, and seen[n] shows the effect of the first n keys. The video state counts
        // the cursor from 0, hence the + 1.
        ASSIGN_IDLE_HOOK([this] {
            Seen now;
            for (int row = 1; row <= 25; ++row) now.rows.push_back(screen.row_text(row));
            now.cursor_column = bios::video().cursor_column() + 1;
            now.cursor_row = bios::video().cursor_row() + 1;
            now.cursor_visible = bios::video().cursor_visible();
            seen.push_back(now);
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        ASSIGN_IDLE_HOOK({});
        RTTT = ReadSettings{};
    }

    FakeScreen screen;
    std::vector<Seen> seen;
};

// One edit of a field of `width` at column 10, row 5, without prompt or frame:
// the text the field offers, the keys, and the text the read gives.
struct EditCase {
    // Printed by operator<< as the parameter's value, so a failure names the edit and not the raw
    // bytes of the struct.
    const char* name;
    const char* text;
    int width;
    bool insert;
    bool cursor_at_start;
    std::vector<int> keys;  // Enter is added
    const char* expected;
    // The exact number of beeps; 0 means the keys were accepted or ignored in silence.
    int beeps;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

// Meant for plain ASCII: where char is signed, a byte from 128 up would turn into a negative key
// code.
std::vector<int> keys_of(std::string_view characters) {
    return {characters.begin(), characters.end()};
}

// Lets the table join keys and text. An operand cannot be a bare braced list, which is why the
// cases spell out std::vector<int>.
std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// ReadField is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Editing : public ReadField, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, GivesTheEditedTextWithoutTrailingBlanks) {
    const EditCase& c = GetParam();
    RTTT.INSERT = c.insert;
    RTTT.BEGCURSOR = c.cursor_at_start;
    for (const int code : c.keys) screen.type({code});
    screen.type({key::enter});

    // Without prompt and frame the field itself starts at column 10.
    EXPECT_EQ(READ_STRING(10, 5, c.width, "", frame::none, c.text), c.expected);
    EXPECT_EQ(R_CHAR, key::enter);
    EXPECT_EQ(screen.record().beeps, c.beeps);
    // An empty queue proves that no key before the final Enter ended the read.
    EXPECT_TRUE(screen.record().keys.empty());
}

constexpr int left = key::left;
constexpr int right = key::right;
constexpr int home = key::home;
constexpr int end = key::end;
constexpr int bs = key::backspace;
constexpr int del = key::del;
constexpr int ins = key::insert;
constexpr int ctrl_y = key::ctrl_letter('Y');

// The first key decides what happens to the offered text: a character replaces it, an editing key
// keeps it. Cases about insert, overwrite or a full field with text offered therefore begin with a
// key such as Home or End. For example, Home then "XY" over "abcd" in overwrite mode gives "XYcd",
// while "XY" alone would give "XY". Left then Backspace on "abc" removes the "b" and leaves "ac".
// Trailing blanks take no room: a field of width 1 holding a blank still accepts "a".
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        EditCase{"typing into an empty field", "", 10, true, false, keys_of("abc"), "abc", 0},
        // The first character typed replaces the text offered, wherever the
        // cursor starts and whatever the mode; the next ones follow it.
        EditCase{"typing replaces the offered number", "0", 7, true, false, keys_of("1000"), "1000",
                 0},
        EditCase{"typing replaces from the field's start", "W1.OUT", 12, true, true,
                 keys_of("REP2.TXT"), "REP2.TXT", 0},
        EditCase{"typing replaces in overwrite mode", "abcdef", 10, false, true, keys_of("XY"),
                 "XY", 0},
        EditCase{"typing replaces a full field", "abc", 3, true, false, keys_of("xyz"), "xyz", 0},
        EditCase{"typing replaces offered blanks", "   ", 3, true, true, keys_of("a"), "a", 0},
        EditCase{"a key that edits nothing keeps the offer", "abc", 10, true, false,
                 std::vector<int>{key::f1, key::tab} + keys_of("x"), "x", 0},
        // An editing key first takes the offered text for editing.
        EditCase{"Right first: the cursor starts after the text", "abc", 10, true, false,
                 std::vector<int>{right} + keys_of("d"), "abcd", 0},
        EditCase{"after the text, not after its blanks", "ab   ", 10, true, false,
                 std::vector<int>{left, right} + keys_of("c"), "abc", 0},
        EditCase{"End first appends", "abc", 10, true, true, std::vector<int>{end} + keys_of("d"),
                 "abcd", 0},
        EditCase{"Backspace first", "abc", 10, true, false, std::vector<int>{bs} + keys_of("x"),
                 "abx", 0},
        EditCase{"Del first", "abc", 10, true, true, std::vector<int>{del} + keys_of("x"), "xbc",
                 0},
        EditCase{"BEGCURSOR starts at the field's start", "world", 20, true, true,
                 std::vector<int>{home} + keys_of("hello "), "hello world", 0},
        EditCase{"overwrite", "abcd", 10, false, true, std::vector<int>{home} + keys_of("XY"),
                 "XYcd", 0},
        EditCase{"overwrite past the end appends", "ab", 10, false, false,
                 std::vector<int>{end} + keys_of("cd"), "abcd", 0},
        EditCase{"Ins switches to overwrite", "abcd", 10, true, true,
                 std::vector<int>{ins} + keys_of("X"), "Xbcd", 0},
        EditCase{"Ins switches back to insert", "abcd", 10, false, true,
                 std::vector<int>{ins} + keys_of("X"), "Xabcd", 0},
        EditCase{"Home and End", "abc", 10, true, false,
                 std::vector<int>{home} + keys_of("X") + std::vector<int>{end} + keys_of("Y"),
                 "XabcY", 0},
        EditCase{"Left inserts before the last characters", "abc", 10, true, false,
                 std::vector<int>{left, left} + keys_of("X"), "aXbc", 0},
        EditCase{"Left stops at the start", "ab", 10, true, true,
                 std::vector<int>{left, left} + keys_of("X"), "Xab", 0},
        EditCase{"Right stops after the text", "ab", 10, true, true,
                 std::vector<int>{right, right, right, right} + keys_of("c"), "abc", 0},
        EditCase{"Backspace deletes to the left", "abc", 10, true, false, {bs}, "ab", 0},
        EditCase{"Backspace at the start does nothing", "abc", 10, true, true, {bs}, "abc", 0},
        EditCase{"Backspace in the middle", "abc", 10, true, false, {left, bs}, "ac", 0},
        EditCase{"Del deletes under the cursor", "abc", 10, true, true, {del}, "bc", 0},
        EditCase{"Del at the end does nothing", "abc", 10, true, false, {del}, "abc", 0},
        EditCase{"Ctrl+Y empties the field", "abc", 10, true, false,
                 std::vector<int>{ctrl_y} + keys_of("z"), "z", 0},
        EditCase{"a full field refuses with a beep", "", 3, true, false, keys_of("abcd"), "abc", 1},
        EditCase{"a full field refuses an insert inside it", "abc", 3, true, true,
                 std::vector<int>{home} + keys_of("x"), "abc", 1},
        EditCase{"a full field refuses overwriting past its end", "abc", 3, false, false,
                 std::vector<int>{end} + keys_of("x"), "abc", 1},
        EditCase{"Backspace after filling the field", "", 3, true, false,
                 keys_of("abc") + std::vector<int>{bs}, "ab", 0},
        EditCase{"a trailing blank makes room", " ", 1, true, true,
                 std::vector<int>{home} + keys_of("a"), "a", 0},
        EditCase{"a text wider than the field is cut", "abcdef", 3, true, false, {}, "abc", 0},
        EditCase{"trailing blanks typed are removed", "", 10, true, false, keys_of("ab  "), "ab",
                 0},
        EditCase{"keys that are not characters are ignored", "", 10, true, false,
                 keys_of("a") +
                     std::vector<int>{key::tab, key::up, key::f1, key::mouse_up, 225, 7, 127} +
                     keys_of("b"),
                 "ab", 0},
        EditCase{"a field of width 0 takes nothing", "abc", 0, true, false, keys_of("x"), "", 1}));

TEST_F(ReadField, AConfiguredFunctionKeyEndsTheRead) {
    RTTT.ENDKEYS = {key::enter, key::escape, key::f10};
    screen.type("ab");
    screen.type({key::f10});
    // Unlike Esc, another ending key returns the text as edited, and R_CHAR tells the caller which
    // key it was.
    EXPECT_EQ(READ_STRING(10, 5, 10, "", frame::none, ""), "ab");
    EXPECT_EQ(R_CHAR, key::f10);
}

TEST_F(ReadField, AFunctionKeyNotConfiguredIsIgnored) {
    screen.type("ab");
    // Both function keys are dropped without a beep, and the read goes on until Enter.
    screen.type({key::f10, key::f1 + 2, key::enter});
    EXPECT_EQ(READ_STRING(10, 5, 10, "", frame::none, ""), "ab");
    EXPECT_EQ(R_CHAR, key::enter);
    EXPECT_EQ(screen.record().beeps, 0);
}

TEST_F(ReadField, EnterEndsOnlyWhenItIsAnEndKey) {
    // The list replaces the default one, so Enter has no special standing. The first mouse button
    // counts as Enter and is ignored along with it; "b" then still joins the "a".
    RTTT.ENDKEYS = {key::f10};
    screen.type("a");
    screen.type({key::enter, key::mouse_first_button});
    screen.type("b");
    screen.type({key::f10});
    EXPECT_EQ(READ_STRING(10, 5, 10, "", frame::none, ""), "ab");
    EXPECT_EQ(R_CHAR, key::f10);
}

TEST_F(ReadField, EscGivesBackTheTextAsItWasGiven) {
    screen.type({key::backspace, key::home});
    screen.type("xyz");
    screen.type({key::escape});
    // The given text comes back whole, with its eight characters and trailing blanks, although the
    // field is 3 wide and could show only "abc".
    EXPECT_EQ(READ_STRING(10, 5, 3, "", frame::none, "abcdef  "), "abcdef  ");
    EXPECT_EQ(R_CHAR, key::escape);
}

TEST_F(ReadField, EscIsIgnoredWhenNotAllowed) {
    RTTT.ALLOWESC = false;
    screen.type("x");
    // Neither Esc nor the second button ends the read or brings "ab" back, so the typed "x" stands
    // when Enter comes.
    screen.type({key::escape, key::mouse_second_button, key::enter});
    EXPECT_EQ(READ_STRING(10, 5, 10, "", frame::none, "ab"), "x");
    EXPECT_EQ(R_CHAR, key::enter);
}

TEST_F(ReadField, TheMouseButtonsCountAsEnterAndEsc) {
    screen.type("x");
    screen.type({key::mouse_first_button});
    EXPECT_EQ(READ_STRING(10, 5, 10, "", frame::none, "ab"), "x");
    // The caller sees the key the button stands for, never the button's own code.
    EXPECT_EQ(R_CHAR, key::enter);

    screen.type("y");
    screen.type({key::mouse_second_button});
    EXPECT_EQ(READ_STRING(10, 5, 10, "", frame::none, "ab"), "ab");
    EXPECT_EQ(R_CHAR, key::escape);
}

TEST_F(ReadField, UpperCasesOnlyTheLettersAToZ) {
    // End keeps the offered letter for editing; without it the first typed character would replace
    // it.
    screen.type({key::end});
    // The brace directly follows "z" in ASCII, so it checks the upper edge of the range that is
    // changed.
    screen.type("az{1 m");
    // Codes from 128 on are extended keys, never characters: the code-page
    // 437 bytes of sharp s (225) and A-umlaut (142) are not typed.
    screen.type({225, 142, key::enter});
    const std::string a_umlaut = "\x84";
    // The offered byte 0x84 lies outside a to z and comes back as it was, although such a byte
    // cannot be typed.
    EXPECT_EQ(READ_STRING_UPPER(10, 5, 20, "", frame::none, a_umlaut), a_umlaut + "AZ{1 M");
}

TEST_F(ReadField, TheUpperAndPasswordFieldsReplaceTheOfferedTextToo) {
    screen.type("new");
    screen.type({key::enter});
    EXPECT_EQ(READ_STRING_UPPER(10, 5, 20, "", frame::none, "OLD"), "NEW");
    screen.type("new");
    screen.type({key::enter});
    EXPECT_EQ(READ_PASSWORD(10, 5, 20, "", frame::none, "old"), "new");
    // End turns the offered "old" into text being edited, so "er" is added to it; typed first, as
    // in the reads above, it would have replaced it.
    screen.type({key::end});
    screen.type("er");
    screen.type({key::enter});
    EXPECT_EQ(READ_PASSWORD(10, 5, 20, "", frame::none, "old"), "older");
}

TEST_F(ReadField, UpperEscGivesTheTextUnchanged) {
    screen.type("abc");
    screen.type({key::escape});
    // Esc returns the caller's text before any change of case, so "low" does not become "LOW".
    EXPECT_EQ(READ_STRING_UPPER(10, 5, 20, "", frame::none, "low"), "low");
}

TEST_F(ReadField, StyleNoneShowsThePromptThenTheFieldWithItsFill) {
    RTTT.PFCOL = 15;
    RTTT.PBCOL = 4;
    RTTT.FCOL = 14;
    RTTT.BCOL = 1;
    RTTT.WHITESPACE = '.';
    screen.type({key::enter});
    EXPECT_EQ(READ_STRING(10, 5, 6, "Name: ", frame::none, "ab"), "ab");

    ASSERT_EQ(seen.size(), 1u);
    // The six characters of the prompt fill columns 10 to 15 and the field columns 16 to 21. The
    // snapshot was taken during the read, when the fill character still marks the empty positions.
    EXPECT_EQ(seen[0].rows[4].substr(9, 12), "Name: ab....");
    EXPECT_EQ(seen[0].rows[4].substr(21), std::string(59, ' '));
    // After the read the empty positions are blanks.
    EXPECT_EQ(screen.row_text(5).substr(9, 13), "Name: ab     ");
    // Background times 16 plus foreground: 4 * 16 + 15 = 0x4F for the prompt and 1 * 16 + 14 =
    // 0x1E for the field. Column 22 keeps 0x07, so nothing is coloured past the field.
    EXPECT_EQ(screen.attribute_at(10, 5), 0x4F);
    EXPECT_EQ(screen.attribute_at(15, 5), 0x4F);
    EXPECT_EQ(screen.attribute_at(16, 5), 0x1E);
    EXPECT_EQ(screen.attribute_at(21, 5), 0x1E);
    EXPECT_EQ(screen.attribute_at(22, 5), 0x07);
}

TEST_F(ReadField, TheDefaultFillIsTheShadedBlock) {
    screen.type({key::enter});
    READ_STRING(1, 1, 2, "", frame::none, "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rows[0].substr(0, 2), "\xB0\xB0");
}

TEST_F(ReadField, TheCursorShowsAtTheEditingPositionAndIsGivenBackAfterwards) {
    // A hidden cursor at a place far from the field makes it visible whether the read gives back
    // both the state and the position it found.
    OFFCURSOR();
    GOTOXY(3, 20);
    screen.type({key::left});
    screen.type("x");
    screen.type({key::home, key::end, key::enter});
    READ_STRING(10, 5, 4, "> ", frame::none, "ab");

    ASSERT_EQ(seen.size(), 5u);
    // Column 10 plus the two characters of the prompt.
    const int field = 12;
    EXPECT_TRUE(seen[0].cursor_visible);
    EXPECT_EQ(seen[0].cursor_row, 5);
    EXPECT_EQ(seen[0].cursor_column, field + 2);  // after "ab"
    EXPECT_EQ(seen[1].cursor_column, field + 1);  // Left
    // Left put the cursor between "a" and "b", and the inserted "x" moved it on by one.
    EXPECT_EQ(seen[2].cursor_column, field + 2);  // after the "x" of "axb"
    EXPECT_EQ(seen[3].cursor_column, field);      // Home
    EXPECT_EQ(seen[4].cursor_column, field + 3);  // End
    EXPECT_FALSE(bios::video().cursor_visible());
    EXPECT_EQ(WHEREX(), 3);
    EXPECT_EQ(WHEREY(), 20);
}

TEST_F(ReadField, BegcursorPutsTheCursorOnTheFirstPosition) {
    RTTT.BEGCURSOR = true;
    screen.type({key::enter});
    READ_STRING(10, 5, 4, "", frame::none, "abc");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].cursor_column, 10);
}

TEST_F(ReadField, InAFullFieldTheCursorStaysOnItsLastPosition) {
    screen.type("abc");
    screen.type({key::enter});
    READ_STRING(10, 5, 3, "", frame::none, "");
    ASSERT_EQ(seen.size(), 4u);
    // After three characters the next position would be column 13, outside the field, so the
    // cursor is held at 10 + 3 - 1 = 12.
    EXPECT_EQ(seen[3].cursor_column, 12);
}

TEST_F(ReadField, AFrameStyleDrawsAFrameAroundPromptAndFieldAndRestoresTheScreen) {
    // A screen full of "x" shows up any cell the frame covers and does not give back; on a blank
    // screen a cleared cell would look restored.
    for (int row = 1; row <= 25; ++row) WRITEAT(1, row, 2, 0, std::string(80, 'x'));
    const std::vector<std::string> rows_before = [&] {
        std::vector<std::string> rows;
        for (int row = 1; row <= 25; ++row) rows.push_back(screen.row_text(row));
        return rows;
    }();
    RTTT.BOXFCOL = 11;
    RTTT.BOXBCOL = 1;
    RTTT.WHITESPACE = ' ';
    int frame_attribute = 0;
    // Takes the place of the fixture's hook, to read the frame's colour as well while the frame is
    // still there.
    ASSIGN_IDLE_HOOK([&] {
        if (seen.empty()) frame_attribute = screen.attribute_at(20, 10);
        Seen now;
        for (int row = 1; row <= 25; ++row) now.rows.push_back(screen.row_text(row));
        seen.push_back(now);
    });
    screen.type("1");
    screen.type({key::enter});
    EXPECT_EQ(READ_STRING(20, 10, 2, "Begin reset of meter in year ", frame::single, ""), "1");

    // From column 20 to 20 + 29 + 2 + 1 = 52, rows 10 to 12.
    ASSERT_EQ(seen.size(), 2u);
    const std::vector<std::string>& rows = seen[0].rows;
    // The slice runs from column 19 to 53, one column more than the frame on either side, so the
    // outer "x" shows that the frame spills over neither edge. With a frame the given column and
    // row are those of its corner, and the prompt goes one row and one column further in.
    EXPECT_EQ(rows[9].substr(18, 35), "x\xDA" + std::string(31, '\xC4') + "\xBFx");
    const std::string bar = "\xB3";
    EXPECT_EQ(rows[10].substr(18, 35), "x" + bar + "Begin reset of meter in year   " + bar + "x");
    EXPECT_EQ(rows[11].substr(18, 35), "x\xC0" + std::string(31, '\xC4') + "\xD9x");
    EXPECT_EQ(rows[8], rows_before[8]);
    EXPECT_EQ(rows[12], rows_before[12]);
    EXPECT_EQ(frame_attribute, 0x1B);
    // The loop looks at the live screen after the read, where the rows under the frame must be
    // back.
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(screen.row_text(row), rows_before[static_cast<std::size_t>(row - 1)])
            << "row " << row;
    }
}

TEST_F(ReadField, APasswordIsNeverOnTheScreen) {
    // The characters typed do not occur in "Password ", so finding one of them on the screen can
    // only come from the secret.
    screen.type("qzx9");
    // Left goes before the "9" and Backspace removes the "x", leaving "qz9"; the "Q" then makes
    // "qzQ9".
    screen.type({key::left, key::backspace});
    screen.type("Q");
    screen.type({key::enter});
    EXPECT_EQ(READ_PASSWORD(20, 16, 10, "Password ", frame::none, ""), "qzQ9");

    // Seven editing keys and Enter make eight waits; seen[4] comes after the first four
    // characters, with one star for each.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[4].rows[15].substr(19, 13), "Password ****");
    for (const Seen& moment : seen) {
        for (const std::string& row : moment.rows) {
            EXPECT_EQ(row.find_first_of("qzxQ9"), std::string::npos) << row;
        }
    }
    // The stars stay after the read, while the empty positions lose their fill.
    EXPECT_EQ(screen.row_text(16).substr(19, 20), "Password ****       ");
}

TEST_F(ReadField, APasswordFieldLeftWithEscGivesTheEmptyText) {
    screen.type("abc");
    screen.type({key::escape});
    // Here Esc gives neither the typed text nor the offered "old", unlike READ_STRING, which
    // returns the text it was given.
    EXPECT_EQ(READ_PASSWORD(20, 16, 10, "Password ", frame::none, "old"), "");
    EXPECT_EQ(R_CHAR, key::escape);
    // The prompt takes nine columns from 20, so the field starts at column 29, index 28; its stars
    // are wiped too.
    EXPECT_EQ(screen.row_text(16).substr(28, 10), std::string(10, ' '));
}

TEST_F(ReadField, AFramedPasswordLeavesNothingBehind) {
    screen.type("qz");
    screen.type({key::enter});
    EXPECT_EQ(READ_PASSWORD(20, 10, 10, "Password ", frame::single, ""), "qz");
    // Two characters have been typed by the third wait. The text row is 11, one below the frame's
    // top, and index 20 is the column just inside the frame.
    EXPECT_EQ(seen[2].rows[10].substr(20, 13), "Password **\xB0\xB0");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, ' '));
}

TEST_F(ReadField, AFieldOffTheScreenStillReadsItsKeys) {
    screen.type("ab");
    screen.type({key::enter});
    // Adding the prompt's length or the field's width to such a position goes beyond int, so the
    // drawing has to cope with places it cannot reach while the keys are still read.
    EXPECT_EQ(READ_STRING(2147483647, 2147483647, 10, "prompt", frame::double_line, ""), "ab");
    screen.type({key::enter});
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied. The width is the largest int, yet the offered "x" comes back as it
    // is.
    EXPECT_EQ(READ_STRING(-2147483647 - 1, 30, 2147483647, "", frame::none, "x"), "x");
}

}  // namespace
}  // namespace zarn::toolkit
