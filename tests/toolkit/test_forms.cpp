// The entry forms driven by key scripts through the headless presenter: a
// five-field form of a new project (a directory name of letters and digits,
// a five-digit number, three names), edited, moved through and ended as the
// user would.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/video.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"
#include "toolkit/forms.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {
namespace {

using testing::beeps_in;
using testing::HeadlessScreen;
using testing::TempSystem;
namespace key = platform::key;

constexpr int help_foreground = 14;
constexpr int help_background = 1;
constexpr const char* letters_and_digits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string padded(std::string text) {
    text.resize(79, ' ');
    return text;
}

const std::string directory_message = padded("Enter the project directory");
const std::string number_message = padded("Enter the project number");
const std::string district_message = padded("Enter the District name");
const std::string division_message = padded("Enter the Division name");
const std::string name_message = padded("Enter the complete Project name");

// The five texts of the form.
struct Values {
    std::string directory;
    std::string number;
    std::string district;
    std::string division;
    std::string name;
    bool operator==(const Values&) const = default;
};

void PrintTo(const Values& values, std::ostream* out) {
    *out << "{\"" << values.directory << "\", \"" << values.number << "\", \"" << values.district
         << "\", \"" << values.division << "\", \"" << values.name << "\"}";
}

// What the screen held at one key wait.
struct Seen {
    std::string row15;
    std::string row25;
    std::vector<int> attributes15;  // columns 1 to 80 of row 15
    int attribute25 = 0;            // column 1 of row 25
    int cursor_column = 0;
    int cursor_row = 0;
};

class ProjectForm : public ::testing::Test {
protected:
    // The form: a circle of fields 1 to 5 (up and left go back, down and
    // right go on), the message of each on row 25.
    void build(int directory_rules = ERASEDEFAULT) {
        ASSERT_TRUE(CREATE_TABLES(1));
        ASSERT_TRUE(ACTIVATE_TABLE(1));
        ASSERT_TRUE(CREATE_FIELDS(5));
        SET_MESSAGE_COLORS(help_foreground, help_background);
        SET_DEFAULT_RULES(ERASEDEFAULT);
        ASSERT_TRUE(ADD_FIELD(1, 5, 2, 5, 2, 35, 15));
        ASSERT_TRUE(STRING_FIELD(1, values.directory, "!!!!!!!!"));
        ASSERT_TRUE(FIELD_RULES(1, directory_rules, letters_and_digits));
        ASSERT_TRUE(ADD_MESSAGE(1, 1, 25, directory_message));
        ASSERT_TRUE(ADD_FIELD(2, 1, 3, 1, 3, 62, 15));
        ASSERT_TRUE(STRING_FIELD(2, values.number, "#####"));
        ASSERT_TRUE(ADD_MESSAGE(2, 1, 25, number_message));
        ASSERT_TRUE(ADD_FIELD(3, 2, 4, 2, 4, 31, 16));
        ASSERT_TRUE(STRING_FIELD(3, values.district, std::string(20, '*')));
        ASSERT_TRUE(ADD_MESSAGE(3, 1, 25, district_message));
        ASSERT_TRUE(ADD_FIELD(4, 3, 5, 3, 5, 31, 17));
        ASSERT_TRUE(STRING_FIELD(4, values.division, std::string(20, '*')));
        ASSERT_TRUE(ADD_MESSAGE(4, 1, 25, division_message));
        ASSERT_TRUE(ADD_FIELD(5, 4, 1, 4, 1, 30, 18));
        ASSERT_TRUE(STRING_FIELD(5, values.name, std::string(20, '*')));
        ASSERT_TRUE(ADD_MESSAGE(5, 1, 25, name_message));
    }

    // A new screen, blank, with its keys to come from `script`.
    void use_keys(const std::string& script) {
        screen.emplace(system, script);
        transcript_start = screen->transcript().size();
    }

    int run(const std::string& script) {
        use_keys(script);
        return run();
    }

    // Runs the form on the screen in use, noting what each key wait shows.
    int run() {
        seen.clear();
        ASSIGN_IDLE_HOOK([this] {
            Seen now;
            now.row15 = screen->row_text(15);
            now.row25 = screen->row_text(25);
            for (int column = 1; column <= 80; ++column) {
                now.attributes15.push_back(screen->attribute_at(column, 15));
            }
            now.attribute25 = screen->attribute_at(1, 25);
            now.cursor_column = bios::video().cursor_column() + 1;
            now.cursor_row = bios::video().cursor_row() + 1;
            seen.push_back(now);
        });
        return PROCESS_INPUT();
    }

    void TearDown() override { ASSIGN_IDLE_HOOK({}); }

    // The transcript of the screen in use (the file gathers every screen's).
    std::string transcript() const { return screen->transcript().substr(transcript_start); }

    TempSystem system;
    std::optional<HeadlessScreen> screen;
    std::size_t transcript_start = 0;
    Values values;
    std::vector<Seen> seen;  // one for each key wait, in order
};

TEST_F(ProjectForm, KeysFillTheFieldsAndTheEndingKeyComesBack) {
    struct Case {
        const char* script;
        Values expected;
        int ending_key;
    };
    const Case cases[] = {
        {"abc12<F10>", {"ABC12", "", "", "", ""}, key::f10},
        {"proj<Tab>12<Tab>North<Tab>Upper<Tab>Lake Park<F10>",
         {"PROJ", "12", "North", "Upper", "Lake Park"},
         key::f10},
        // Enter goes on like Tab, from the last field round to the first.
        {"<Enter><Enter><Enter><Enter>Dam<Enter>x<F10>", {"X", "", "", "", "Dam"}, key::f10},
        {"<Mouse1>7<F10>", {"", "7", "", "", ""}, key::f10},
        // Up and Shift+Tab go back, from the first field round to the last.
        {"<Up>Dam<F10>", {"", "", "", "", "Dam"}, key::f10},
        {"<Shift-Tab><Shift-Tab>East<F10>", {"", "", "", "East", ""}, key::f10},
        {"<Down><Down>South<Up>9<F10>", {"", "9", "South", "", ""}, key::f10},
        // What was typed stays in the callers' texts when the form is cancelled.
        {"ab<Tab>3<Esc>", {"AB", "3", "", "", ""}, key::escape},
        {"ab<Mouse2>", {"AB", "", "", "", ""}, key::mouse_second_button},
        // Trailing blanks are dropped; leading ones stay.
        {"<Tab><Tab> Hill  <F10>", {"", "", " Hill", "", ""}, key::f10},
        // The field reader's editing keys.
        {"abc<Left><BS>z<F10>", {"AZC", "", "", "", ""}, key::f10},
        {"abcd<Home><Del><End>e<F10>", {"BCDE", "", "", "", ""}, key::f10},
        {"<Ins>abc<Home>xy<F10>", {"XYC", "", "", "", ""}, key::f10},
        {"abc<Ctrl-Y>d<F10>", {"D", "", "", "", ""}, key::f10},
        // Keys that are neither editing nor moving keys change nothing.
        {"a<F1><PgDn><MouseDown>b<F10>", {"AB", "", "", "", ""}, key::f10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        values = Values{};
        build();
        EXPECT_EQ(run(c.script), c.ending_key);
        EXPECT_EQ(values, c.expected);
    }
}

TEST_F(ProjectForm, RefusedCharactersBeepAndLeaveTheFieldAsItWas) {
    struct Case {
        const char* script;
        Values expected;
        int beeps;
    };
    const Case cases[] = {
        // The directory takes letters and digits only.
        {"a-b.c d_9<F10>", {"ABCD9", "", "", "", ""}, 4},
        // The number takes digits only.
        {"<Tab>1a2-3<F10>", {"", "123", "", "", ""}, 2},
        // A full field takes nothing more.
        {"abcdefghij<F10>", {"ABCDEFGH", "", "", "", ""}, 2},
        {"<Tab>1234567<F10>", {"", "12345", "", "", ""}, 2},
        // The names take any character.
        {"<Tab><Tab>St. Mary's-1<F10>", {"", "", "St. Mary's-1", "", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        values = Values{};
        build();
        EXPECT_EQ(run(c.script), key::f10);
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(beeps_in(transcript()), c.beeps);
    }
}

TEST_F(ProjectForm, EraseDefaultTypesOverTheTextAFieldStartsWith) {
    struct Case {
        const char* script;
        int directory_rules;
        const char* expected;
    };
    const Case cases[] = {
        {"new<F10>", ERASEDEFAULT, "NEW"},
        // An editing key first keeps the text for editing.
        {"<Left>x<F10>", ERASEDEFAULT, "OLXD"},
        {"<BS>x<F10>", ERASEDEFAULT, "OLX"},
        {"<End>x<F10>", ERASEDEFAULT, "OLDX"},
        {"<Ins><Home>x<F10>", ERASEDEFAULT, "XLD"},
        // A refused character, or a key that edits nothing, leaves the text
        // a default.
        {"-x<F10>", ERASEDEFAULT, "X"},
        {"<F1>x<F10>", ERASEDEFAULT, "X"},
        // Coming back to the field makes its text a default again.
        {"ab<Tab><Shift-Tab>x<F10>", ERASEDEFAULT, "X"},
        // Without the rule, typing goes on after the text.
        {"new<F10>", NORULES, "OLDNEW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        values = Values{"OLD", "", "", "", ""};
        build(c.directory_rules);
        EXPECT_EQ(run(c.script), key::f10);
        EXPECT_EQ(values.directory, c.expected);
    }
}

TEST_F(ProjectForm, TheDefaultRulesHoldForFieldsWithoutRulesOfTheirOwn) {
    values = Values{"", "", "Old", "", ""};
    build();
    EXPECT_EQ(run("<Tab><Tab>New<F10>"), key::f10);
    EXPECT_EQ(values.district, "New");

    values = Values{"", "", "Old", "", ""};
    build();
    SET_DEFAULT_RULES(NORULES);
    EXPECT_EQ(run("<Tab><Tab>New<F10>"), key::f10);
    EXPECT_EQ(values.district, "OldNew");
}

TEST_F(ProjectForm, TheActiveFieldShowsItsMessageOnRow25) {
    build();
    EXPECT_EQ(run("<Tab><Tab><Tab><Tab><Tab><Shift-Tab><F10>"), key::f10);
    const std::string expected[] = {directory_message, number_message, district_message,
                                    division_message,  name_message,   directory_message,
                                    name_message};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].row25, expected[i] + " ");
        EXPECT_EQ(seen[i].attribute25, attribute_of(help_foreground, help_background));
    }
    // The last message stays when the form ends.
    EXPECT_EQ(screen->row_text(25), name_message + " ");
}

TEST_F(ProjectForm, AMessageIsWrittenOverWhatTheScreenHeld) {
    build();
    use_keys("<F10>");
    WRITEAT(1, 25, 7, 0, REPLICATE(80, '='));
    EXPECT_EQ(run(), key::f10);
    EXPECT_EQ(screen->row_text(25), directory_message + "=");
}

TEST_F(ProjectForm, TheFormIsDrawnInItsColoursWithTheCursorInTheActiveField) {
    values = Values{"ABC", "", "", "", ""};
    build(NORULES);
    use_keys("d<Tab>42<F10>");
    WRITEAT(1, 15, 15, 1, REPLICATE(80, ' '));
    EXPECT_EQ(run(), key::f10);
    ASSERT_EQ(seen.size(), 5U);

    const std::uint8_t active = attribute_of(0, 7);
    const std::uint8_t inactive = attribute_of(7, 0);
    const std::uint8_t around = attribute_of(15, 1);

    // First wait: the directory field active with its text, the number field
    // shaded and inactive, the cursor after the text.
    const Seen& first = seen[0];
    EXPECT_EQ(first.row15.substr(34, 8), "ABC" + std::string(5, '\xB0'));
    EXPECT_EQ(first.row15.substr(61, 5), std::string(5, '\xB0'));
    EXPECT_EQ(first.attributes15[33], around);
    for (int column = 35; column <= 42; ++column) EXPECT_EQ(first.attributes15[column - 1], active);
    EXPECT_EQ(first.attributes15[42], around);
    for (int column = 62; column <= 66; ++column) {
        EXPECT_EQ(first.attributes15[column - 1], inactive);
    }
    EXPECT_EQ(first.cursor_column, 38);
    EXPECT_EQ(first.cursor_row, 15);

    // After Tab: the colours swap, the cursor goes to the number field.
    const Seen& on_number = seen[2];
    EXPECT_EQ(on_number.row15.substr(34, 8), "ABCD" + std::string(4, '\xB0'));
    EXPECT_EQ(on_number.attributes15[34], inactive);
    EXPECT_EQ(on_number.attributes15[61], active);
    EXPECT_EQ(on_number.cursor_column, 62);
    EXPECT_EQ(seen[4].row15.substr(61, 5), "42" + std::string(3, '\xB0'));
    EXPECT_EQ(seen[4].cursor_column, 64);

    // When it ends: every field inactive, its empty positions blank.
    EXPECT_EQ(screen->row_text(15).substr(34, 8), "ABCD    ");
    EXPECT_EQ(screen->row_text(15).substr(61, 5), "42   ");
    EXPECT_EQ(screen->attribute_at(35, 15), inactive);
    EXPECT_EQ(screen->attribute_at(66, 15), inactive);
    EXPECT_EQ(screen->attribute_at(67, 15), around);
    EXPECT_EQ(screen->row_text(16).substr(30, 20), std::string(20, ' '));
    EXPECT_EQ(screen->attribute_at(31, 16), inactive);
}

TEST_F(ProjectForm, TheTranscriptShowsTheShadedFields) {
    build();
    EXPECT_EQ(run("ab<F10>"), key::f10);
    const std::string shown = transcript();
    EXPECT_NE(shown.find("AB░░░░░░"), std::string::npos);
    EXPECT_NE(shown.find("cursor: row 15, column 37"), std::string::npos);
}

// As a caller that insists on a field runs the form again: the second run
// starts on the first field from what the first run left.
TEST_F(ProjectForm, ARunAgainStartsFromTheTextsLeftBefore) {
    build();
    EXPECT_EQ(run("<Tab>12<F10>"), key::f10);
    EXPECT_EQ(values, (Values{"", "12", "", "", ""}));
    EXPECT_EQ(run("abc<Tab><End>3<F10>"), key::f10);
    EXPECT_EQ(values, (Values{"ABC", "123", "", "", ""}));
}

TEST_F(ProjectForm, RunningLeavesTheCursorAsItWas) {
    build();
    use_keys("<F10>");
    GOTOXY(5, 3);
    OFFCURSOR();
    EXPECT_EQ(run(), key::f10);
    EXPECT_NE(transcript().find("cursor: row 15, column 35"), std::string::npos);
    EXPECT_FALSE(bios::video().cursor_visible());
    EXPECT_EQ(WHEREX(), 5);
    EXPECT_EQ(WHEREY(), 3);
}

class FormCalls : public ::testing::Test {
protected:
    void TearDown() override { ASSIGN_IDLE_HOOK({}); }

    // A new form of one table, active, whose one field is placed at column
    // 10 of row 5 with no neighbours.
    static bool one_field_form() {
        return CREATE_TABLES(1) && ACTIVATE_TABLE(1) && CREATE_FIELDS(1) &&
               ADD_FIELD(1, 0, 0, 0, 0, 10, 5);
    }

    TempSystem system;
    std::string first;
    std::string second;
};

TEST_F(FormCalls, CallsNamingNoTableOrFieldChangeNothing) {
    EXPECT_FALSE(CREATE_TABLES(0));
    EXPECT_FALSE(CREATE_TABLES(256));
    ASSERT_TRUE(CREATE_TABLES(2));
    // No table active yet.
    EXPECT_FALSE(CREATE_FIELDS(1));
    EXPECT_FALSE(ADD_FIELD(1, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ACTIVATE_TABLE(0));
    EXPECT_FALSE(ACTIVATE_TABLE(3));
    ASSERT_TRUE(ACTIVATE_TABLE(2));
    EXPECT_FALSE(CREATE_FIELDS(-1));
    EXPECT_FALSE(CREATE_FIELDS(256));
    ASSERT_TRUE(CREATE_FIELDS(2));
    for (const int id : {0, 3, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ADD_FIELD(id, 0, 0, 0, 0, 1, 1));
        EXPECT_FALSE(STRING_FIELD(id, first, "***"));
        EXPECT_FALSE(FIELD_RULES(id, ERASEDEFAULT, ""));
        EXPECT_FALSE(ADD_MESSAGE(id, 1, 25, "text"));
    }
}

TEST_F(FormCalls, AFormWithNothingToEditEndsAtOnceAsCancelled) {
    // Nothing read from the script: it is still whole after each run.
    HeadlessScreen screen(system, "<F10>");
    ASSERT_TRUE(CREATE_TABLES(1));
    EXPECT_EQ(PROCESS_INPUT(), key::escape);  // no table active
    ASSERT_TRUE(ACTIVATE_TABLE(1));
    EXPECT_EQ(PROCESS_INPUT(), key::escape);  // no fields
    ASSERT_TRUE(CREATE_FIELDS(2));
    ASSERT_TRUE(ADD_FIELD(1, 0, 0, 0, 0, 10, 5));  // placed, never bound
    ASSERT_TRUE(STRING_FIELD(2, second, "***"));   // bound, never placed
    EXPECT_EQ(PROCESS_INPUT(), key::escape);
    EXPECT_EQ(screen.transcript(), "");
    EXPECT_EQ(GETKEY(), key::f10);
}

TEST_F(FormCalls, MovesOnlyToUsableFields) {
    HeadlessScreen screen(system, "a<Down>b<Tab>c<Up>d<Shift-Tab>e<F10>");
    ASSERT_TRUE(CREATE_TABLES(1));
    ASSERT_TRUE(ACTIVATE_TABLE(1));
    ASSERT_TRUE(CREATE_FIELDS(4));
    // Field 1 is never bound, so the form starts on field 2. Down goes
    // nowhere (0), Tab to an unbound field, Up out of the table: all stay.
    ASSERT_TRUE(ADD_FIELD(1, 0, 0, 0, 0, 1, 1));
    ASSERT_TRUE(ADD_FIELD(2, 9, 0, 3, 1, 10, 5));
    ASSERT_TRUE(STRING_FIELD(2, first, "**********"));
    ASSERT_TRUE(ADD_FIELD(3, 0, 0, 0, 0, 10, 6));
    ASSERT_TRUE(STRING_FIELD(3, second, "**********"));
    // Field 4 is bound but never placed.
    std::string unplaced = "same";
    ASSERT_TRUE(STRING_FIELD(4, unplaced, "****"));
    EXPECT_EQ(PROCESS_INPUT(), key::f10);
    EXPECT_EQ(first, "abcd");
    EXPECT_EQ(second, "e");
    EXPECT_EQ(unplaced, "same");
}

TEST_F(FormCalls, PicturesMixTheirRulesPositionByPosition) {
    HeadlessScreen screen(system, "ab1cd2<F10>");
    ASSERT_TRUE(one_field_form());
    // An upper-case letter, a digit, then any character twice.
    ASSERT_TRUE(STRING_FIELD(1, first, "!#X*"));
    EXPECT_EQ(PROCESS_INPUT(), key::f10);
    EXPECT_EQ(first, "A1cd");
    // 'b' is refused where a digit goes; '2' finds the field full.
    EXPECT_EQ(beeps_in(screen.transcript()), 2);
}

TEST_F(FormCalls, ACharacterThatErasesTheDefaultMeetsTheFirstPositionsPicture) {
    HeadlessScreen screen(system, "x<F10>");
    ASSERT_TRUE(one_field_form());
    first = "A1";
    // The cursor starts on the '#' after the text, but 'x' goes first, as 'X'.
    ASSERT_TRUE(STRING_FIELD(1, first, "!##"));
    ASSERT_TRUE(FIELD_RULES(1, ERASEDEFAULT, ""));
    EXPECT_EQ(PROCESS_INPUT(), key::f10);
    EXPECT_EQ(first, "X");
}

TEST_F(FormCalls, AllowedCharactersAreTestedAsThePictureMakesThem) {
    HeadlessScreen screen(system, "abc<F10>");
    ASSERT_TRUE(one_field_form());
    ASSERT_TRUE(STRING_FIELD(1, first, "!!!"));
    ASSERT_TRUE(FIELD_RULES(1, NORULES, "AB"));
    EXPECT_EQ(PROCESS_INPUT(), key::f10);
    EXPECT_EQ(first, "AB");
    EXPECT_EQ(beeps_in(screen.transcript()), 1);
}

TEST_F(FormCalls, ANewFormDropsTheOldOne) {
    HeadlessScreen screen(system, "x<F10>");
    ASSERT_TRUE(one_field_form());
    ASSERT_TRUE(STRING_FIELD(1, first, "***"));
    SET_DEFAULT_RULES(ERASEDEFAULT);
    SET_MESSAGE_COLORS(14, 1);

    ASSERT_TRUE(CREATE_TABLES(1));
    EXPECT_EQ(PROCESS_INPUT(), key::escape);  // no table active
    ASSERT_TRUE(ACTIVATE_TABLE(1));
    ASSERT_TRUE(CREATE_FIELDS(1));
    ASSERT_TRUE(ADD_FIELD(1, 0, 0, 0, 0, 10, 5));
    second = "ab";
    ASSERT_TRUE(STRING_FIELD(1, second, "***"));
    ASSERT_TRUE(ADD_MESSAGE(1, 1, 25, "Type"));
    WRITEAT(1, 25, 15, 4, "....");
    EXPECT_EQ(PROCESS_INPUT(), key::f10);
    EXPECT_EQ(second, "abx");  // no default rules any more
    EXPECT_EQ(screen.attribute_at(1, 25), attribute_of(7, 0));
}

}  // namespace
}  // namespace zarn::toolkit
