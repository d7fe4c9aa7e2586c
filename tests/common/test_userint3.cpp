// The start-up, the yes/no question, the scrolling pop-up message and the
// field editors every program shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/userint3.h"
#include "platform/presenter.h"
#include "platform/video.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/headless_screen.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::common {
namespace {

namespace key = platform::key;
using testing::count_of;
using testing::FakePresenter;
using testing::FakeScreen;
using testing::HeadlessScreen;
using testing::ScopedVariable;
using testing::TempSystem;

// Every test starts from the toolkit's own settings and no idle hook, and
// leaves them so: the start-up changes both for the whole process.
class UserInterface : public ::testing::Test {
protected:
    void SetUp() override { reset_toolkit(); }
    void TearDown() override { reset_toolkit(); }

    static void reset_toolkit() {
        toolkit::ASSIGN_IDLE_HOOK({});
        toolkit::RTTT = toolkit::ReadSettings{};
    }
};

// The key waits a headless run recorded: one transcript block each.
std::size_t key_waits(std::string_view transcript) {
    return count_of(transcript, "\n--- ") + (transcript.substr(0, 4) == "--- " ? 1 : 0);
}

std::size_t beeps(std::string_view transcript) { return count_of(transcript, "*** beep\n"); }

TEST_F(UserInterface, SpaceGivesAtMostSeventySixBlanks) {
    const std::pair<std::int16_t, std::size_t> cases[] = {
        {80, 76}, {77, 76}, {76, 76}, {1, 1}, {0, 0}, {-3, 0}, {INT16_MIN, 0}, {INT16_MAX, 76}};
    for (const auto& [count, length] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(SPACE(count), std::string(length, ' '));
    }
}

// --- start-up ---------------------------------------------------------------

TEST_F(UserInterface, StartUpChoosesBlackAndWhiteTextOnlyOnAMonochromeAdapter) {
    struct Case {
        std::optional<std::string> setting;
        bool presenter_colours;
        int mode;
    };
    const Case cases[] = {
        {"1", true, bios::mode_bw80},
        {"0", false, bios::mode_co80},
        {std::nullopt, true, bios::mode_co80},
        {std::nullopt, false, bios::mode_bw80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(unset)") + (c.presenter_colours ? " colours" : ""));
        FakeScreen screen;
        screen.record().colours = c.presenter_colours;
        ScopedVariable monochrome("ZARN_MONOCHROME", c.setting);
        toolkit::WRITEAT(1, 1, 7, 0, "left over");
        INITUSERINT3();
        EXPECT_EQ(bios::video().mode(), c.mode);
        // Setting the mode, even the one already set, clears the screen.
        EXPECT_EQ(screen.row_text(1), std::string(80, ' '));
    }
}

TEST_F(UserInterface, StartUpNotesTheCursorShapeForRestoreCursor) {
    FakeScreen screen;
    // Only the low four bits of each scan line count.
    bios::video().set_cursor_shape({0x26, 0x17});
    INITUSERINT3();
    bios::video().set_cursor_shape({19, 19});
    RESTORECURSOR();
    EXPECT_EQ(bios::video().cursor_shape().start_line, 6);
    EXPECT_EQ(bios::video().cursor_shape().end_line, 7);
}

TEST_F(UserInterface, StartUpInstallsTheClockAndSetsTheFieldReader) {
    FakeScreen screen;
    ScopedVariable clock("ZARN_CLOCK", "2026-12-26 14:05:07");
    INITUSERINT3();
    EXPECT_EQ(toolkit::RTTT.WHITESPACE, ' ');
    EXPECT_TRUE(toolkit::RTTT.BEGCURSOR);
    screen.type({key::enter});
    EXPECT_EQ(toolkit::GETKEY(), key::enter);
    EXPECT_EQ(screen.row_text(1).substr(66), "2:05:07 p.m.  ");
    EXPECT_EQ(screen.attribute_at(67, 1), toolkit::attribute_of(15, 0));
}

// --- YES --------------------------------------------------------------------

TEST_F(UserInterface, YesConfirmsOnlyAChosenAnswerAndOtherKeysBeep) {
    struct Case {
        const char* script;
        bool yes;
        std::size_t beeps;
        std::size_t keys;
    };
    const Case cases[] = {
        {"y<Enter>", true, 0, 2},
        {"N<Enter>", false, 0, 2},
        {"<Enter><Enter>Y<Enter>", true, 0, 4},
        {"<Mouse1><Enter>", true, 0, 2},
        {"<Mouse2><Enter>", false, 0, 2},
        // Backspace (or the mouse moving left) takes the answer back, and
        // Enter then neither beeps nor ends the question.
        {"y<BS><Enter>n<Enter>", false, 0, 5},
        {"n<MouseLeft><Enter>Y<Enter>", true, 0, 5},
        // Only a to z are upper-cased: y and n with the top bit set are
        // other keys.
        {"<Esc>x<F1><Up><MouseUp><Tab> <Key:249><Key:238>y<Enter>", true, 9, 11},
        {"Y<Esc><Enter>", true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempSystem system;
        HeadlessScreen screen(system, c.script);
        EXPECT_EQ(YES(5, 10, "Save changes"), c.yes);
        const std::string shown = screen.transcript();
        EXPECT_EQ(beeps(shown), c.beeps);
        EXPECT_EQ(key_waits(shown), c.keys);
    }
}

TEST_F(UserInterface, YesShowsTheAnswerAsItIsChosen) {
    TempSystem system;
    HeadlessScreen screen(system, "y<BS>n<Enter>");
    EXPECT_FALSE(YES(5, 10, "Save changes"));
    const std::string shown = screen.transcript();
    const std::size_t asked = shown.find("\n    Save changes? Y/N\n");
    const std::size_t yes = shown.find("\n    Save changes? Yes\n");
    const std::size_t cleared = shown.find("\n    Save changes? Y/N\n", yes);
    const std::size_t no = shown.find("\n    Save changes? No\n");
    ASSERT_NE(asked, std::string::npos);
    ASSERT_NE(yes, std::string::npos);
    ASSERT_NE(cleared, std::string::npos);
    ASSERT_NE(no, std::string::npos);
    EXPECT_LT(asked, yes);
    EXPECT_LT(yes, cleared);
    EXPECT_LT(cleared, no);
    // "No " overwrites all of "Y/N" with its trailing blank.
    EXPECT_EQ(screen.row_text(10).substr(4, 18), "Save changes? No  ");
}

TEST_F(UserInterface, TheAnswerFieldIsBlackOnGreyUntilTheAnswerIsConfirmed) {
    FakeScreen screen;
    constexpr int field = 5 + 12 + 2;
    std::vector<int> field_attributes;
    toolkit::ASSIGN_IDLE_HOOK([&] { field_attributes.push_back(screen.attribute_at(field, 10)); });
    screen.type("Y");
    screen.type({key::enter});
    EXPECT_TRUE(YES(5, 10, "Save changes"));
    const int black_on_grey = toolkit::attribute_of(0, 7);
    const int grey_on_black = toolkit::attribute_of(7, 0);
    EXPECT_EQ(field_attributes, (std::vector<int>{black_on_grey, black_on_grey}));
    EXPECT_EQ(screen.attribute_at(5, 10), grey_on_black);
    EXPECT_EQ(screen.attribute_at(field, 10), grey_on_black);
    EXPECT_EQ(screen.row_text(10).substr(4, 18), "Save changes? Yes ");
}

// --- POPMESS and its scrolling field ------------------------------------------

// The keys arrive only after the first `silent_polls` polls, and `at_step`
// runs at every 120 ms wait, where one step of the scroll is complete.
class PacedPresenter : public FakePresenter {
public:
    PacedPresenter(std::shared_ptr<Record> record, int silent_polls, std::function<void()> at_step)
        : FakePresenter(std::move(record)),
          silent_polls_(silent_polls),
          at_step_(std::move(at_step)) {}

    bool key_waiting() override {
        if (silent_polls_ > 0) {
            --silent_polls_;
            return false;
        }
        return FakePresenter::key_waiting();
    }
    void delay_ms(int milliseconds) override {
        FakePresenter::delay_ms(milliseconds);
        if (milliseconds == 120) at_step_();
    }

private:
    int silent_polls_ = 0;
    std::function<void()> at_step_;
};

struct ScrollRun {
    std::vector<std::string> fields;  // the field after each step
    std::vector<int> attributes;      // the field's first cell after each step
    FakePresenter::Record record;
};

// POPMESS at column 10, row 5 (so the field starts at column 12 of row 6) in
// white on red, with a key arriving after `steps` steps.
ScrollRun scroll(std::string_view text, std::uint16_t width, int steps) {
    FakeScreen screen;
    auto record = std::make_shared<FakePresenter::Record>();
    record->keys.push_back(key::enter);
    ScrollRun run;
    {
        platform::ScopedPresenter paced(std::make_unique<PacedPresenter>(record, steps - 1, [&] {
            run.fields.push_back(screen.row_text(6).substr(11, width));
            run.attributes.push_back(screen.attribute_at(12, 6));
        }));
        POPMESS(10, 5, 15, 4, text, width);
    }
    run.record = *record;
    return run;
}

TEST_F(UserInterface, TheMessageRunsLeftThroughTheFieldOneStepAtATime) {
    struct Case {
        std::string_view text;
        std::uint16_t width;
        // The field after steps 1, 2 and L (the text's length), and after
        // the step that follows L, which is step 1 again.
        std::array<std::string_view, 4> steps;
    };
    const Case cases[] = {
        {"ABCDEFGHIJ", 8, {"ABCDEFGH", "BCDEFGHI", "JABCDEFG", "ABCDEFGH"}},
        {"Press ENTER to continue.  ",
         20,
         {"Press ENTER to conti", "ress ENTER to contin", " Press ENTER to cont",
          "Press ENTER to conti"}},
        // Shorter than the field less one: the steps near the end write fewer
        // characters than the field holds, and the rest keeps what the step
        // before left there.
        {"ABC", 6, {"ABCABC", "BCABCC", "CABCCC", "ABCABC"}},
        {"ABCDE", 6, {"ABCDEA", "BCDEAB", "EABCDE", "ABCDEA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int length = static_cast<int>(c.text.size());
        const ScrollRun run = scroll(c.text, c.width, length + 1);
        ASSERT_EQ(run.fields.size(), static_cast<std::size_t>(length + 1));
        EXPECT_EQ(run.fields[0], c.steps[0]);
        EXPECT_EQ(run.fields[1], c.steps[1]);
        EXPECT_EQ(run.fields[static_cast<std::size_t>(length - 1)], c.steps[2]);
        EXPECT_EQ(run.fields[static_cast<std::size_t>(length)], c.steps[3]);
        EXPECT_EQ(run.attributes[0], toolkit::attribute_of(15, 4));
        // The beep's pause, then one 120 ms wait per step; the key is taken.
        std::vector<int> delays(static_cast<std::size_t>(length + 1), 120);
        delays.insert(delays.begin(), 30);
        EXPECT_EQ(run.record.delays_ms, delays);
        EXPECT_EQ(run.record.beeps, 1);
        EXPECT_EQ(run.record.key_reads, 1);
        EXPECT_TRUE(run.record.keys.empty());
    }
}

TEST_F(UserInterface, AnEmptyMessageKeepsAnEmptyFieldUntilAKeyComes) {
    const ScrollRun run = scroll("", 30, 4);
    EXPECT_EQ(run.fields, std::vector<std::string>(4, std::string(30, ' ')));
    EXPECT_EQ(run.record.key_reads, 1);
}

// The field is blanked over its whole width when the key comes, however
// wide it is and whatever it held; the cursor is hidden.
TEST_F(UserInterface, TheScrollingFieldEndsBlankedOverItsWholeWidth) {
    struct Case {
        std::uint16_t column;
        std::uint16_t width;
        std::string_view text;
    };
    const Case cases[] = {
        {5, 30, "Password does not match.  "}, {5, 20, ""},
        {2, 78, "Printer is not ready.  "},    {1, 80, "Printer is not ready.  "},
        {41, 200, "Wider than the screen.  "}, {5, 0, "No field at all.  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.width));
        FakeScreen screen;
        toolkit::WRITEAT(1, 3, 7, 0, std::string(80, 'x'));
        screen.type({key::enter});
        MESSBOARD(c.column, 3, 7, 0, c.text, c.width);
        const std::size_t before = c.column - 1u;
        const std::size_t blanks = std::min<std::size_t>(c.width, 80 - before);
        const std::string expected = std::string(before, 'x') + std::string(blanks, ' ') +
                                     std::string(80 - before - blanks, 'x');
        EXPECT_EQ(screen.row_text(3), expected);
        EXPECT_FALSE(bios::video().cursor_visible());
        EXPECT_EQ(screen.record().key_reads, 1);
    }
}

class PopMessage : public UserInterface {
protected:
    // Rows 4 to 8 hold dots beneath the message, so that the window's frame
    // and its restore show.
    void show(std::string_view text, std::uint16_t width, std::uint16_t column = 10) {
        screen.emplace(system, "<Enter>");
        for (int row = 4; row <= 8; ++row) toolkit::WRITEAT(1, row, 7, 0, std::string(80, '.'));
        bios::video().set_cursor_shape({6, 7});
        POPMESS(column, 5, 15, 4, text, width);
    }

    TempSystem system;
    std::optional<HeadlessScreen> screen;
};

TEST_F(PopMessage, ShowsTheTextInADoubleFrameThenRestoresTheScreen) {
    show("Printer is not ready.", 30);
    const std::string shown = screen->transcript();
    const std::string dots(9, '.');
    std::string top = "╔";
    std::string bottom = "╚";
    for (int i = 0; i < 32; ++i) {
        top += "═";
        bottom += "═";
    }
    top += "╗";
    bottom += "╝";
    const std::string rest(80 - 43, '.');
    EXPECT_NE(shown.find(dots + top + rest + "\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(dots + "║ Printer is not ready.Printer i ║" + rest + "\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(dots + bottom + rest + "\n"), std::string::npos) << shown;
    // The beep comes first, before the only key wait.
    EXPECT_EQ(beeps(shown), 1u);
    EXPECT_LT(shown.find("*** beep"), shown.find("--- "));
    EXPECT_EQ(key_waits(shown), 1u);
    for (int row = 4; row <= 8; ++row) EXPECT_EQ(screen->row_text(row), std::string(80, '.'));
    EXPECT_FALSE(bios::video().cursor_visible());
}

TEST_F(PopMessage, TheBoxLiesWholeOnTheScreen) {
    struct Case {
        std::uint16_t column;
        std::uint16_t width;
        std::size_t left;   // the frame's first column, from 0
        std::size_t field;  // the field's width as shown
    };
    const Case cases[] = {
        {10, 66, 9, 66},
        // Up to the right edge; one further and it stands further left.
        {11, 66, 10, 66},
        {12, 66, 10, 66},
        {60, 40, 36, 40},
        // A field wider than a box of the screen's width holds is narrowed.
        {1, 76, 0, 76},
        {5, 200, 0, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.width));
        show("A message.  ", c.width, c.column);
        // The screen's rows 5 to 7 in the block of the one key wait.
        std::vector<std::string> rows;
        std::istringstream in(screen->transcript());
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("--- ")) rows.clear();
            rows.push_back(line);
        }
        ASSERT_GE(rows.size(), 8u);
        const std::vector<std::string> lines(rows.begin(), rows.begin() + 8);
        const std::string& middle = lines[6];
        const std::string top = std::string(c.left, '.') + "╔";
        EXPECT_TRUE(lines[5].starts_with(top)) << lines[5];
        EXPECT_TRUE(lines[5].find("╗") != std::string::npos) << lines[5];
        EXPECT_TRUE(middle.starts_with(std::string(c.left, '.') + "║ A message.")) << middle;
        // The right side of the frame: the field, a blank, then ║.
        const std::size_t right_frame = middle.rfind("║");
        ASSERT_NE(right_frame, std::string::npos);
        EXPECT_EQ(middle.substr(right_frame + std::string("║").size()),
                  std::string(80 - (c.left + c.field + 4), '.'))
            << middle;
    }
}

TEST_F(PopMessage, AnEmptyTextShowsAnEmptyField) {
    show("", 30);
    const std::string shown = screen->transcript();
    EXPECT_NE(shown.find(std::string(9, '.') + "║" + std::string(32, ' ') + "║" +
                         std::string(80 - 43, '.') + "\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(key_waits(shown), 1u);
    EXPECT_EQ(screen->row_text(6), std::string(80, '.'));
}

// --- INPUTSTR and EDIT --------------------------------------------------------

// The field reader as the start-up leaves it.
class FieldEditors : public UserInterface {
protected:
    void SetUp() override {
        UserInterface::SetUp();
        toolkit::RTTT.WHITESPACE = ' ';
        toolkit::RTTT.BEGCURSOR = true;
    }
};

TEST_F(FieldEditors, InputstrEditsAtTheCursorAndGivesTheEndingKey) {
    TempSystem system;
    HeadlessScreen screen(system, "<Esc>");
    toolkit::GOTOXY(20, 8);
    int ending = 0;
    // Esc keeps the text, which still loses its trailing blanks.
    EXPECT_EQ(INPUTSTR("ab  ", ending), "ab");
    EXPECT_EQ(ending, key::escape);
    EXPECT_NE(screen.transcript().find("cursor: row 8, column 20"), std::string::npos);
    EXPECT_EQ(screen.row_text(8).substr(19, 5), "ab   ");
    for (int column = 20; column <= 23; ++column) {
        EXPECT_EQ(screen.attribute_at(column, 8), toolkit::attribute_of(7, 0)) << column;
    }
}

TEST_F(FieldEditors, EditAsksAgainAtTheSamePlaceUntilEnter) {
    struct Case {
        const char* text;
        const char* script;
        const char* result;
        std::size_t keys;
    };
    const Case cases[] = {
        // Typing replaces the text; an editing key first keeps it.
        {"abc  ", "xy<Enter>", "xy", 3},
        {"abc  ", "<Home>xy<Enter>", "xyabc", 4},
        // A one-character text ended with Esc is asked again.
        {"a", "<Esc><Enter>", "a", 2},
        // Erased and ended with Tab: the next field is no character wide,
        // takes nothing, and only Enter leaves it.
        {"a", "<Del><Tab>x<Esc><Enter>", "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempSystem system;
        HeadlessScreen screen(system, c.script);
        toolkit::RTTT.ENDKEYS = {key::enter, key::escape, key::tab};
        EXPECT_EQ(EDIT(10, 5, c.text), c.result);
        const std::string shown = screen.transcript();
        EXPECT_EQ(key_waits(shown), c.keys);
        std::string field = c.result;
        field.resize(6, ' ');
        EXPECT_EQ(screen.row_text(5).substr(9, 6), field);
        EXPECT_EQ(screen.attribute_at(10, 5), toolkit::attribute_of(7, 0));
    }
}

TEST_F(FieldEditors, EveryPassOfEditStartsAtTheSameColumnAndRow) {
    TempSystem system;
    HeadlessScreen screen(system, "<Esc><Esc><Enter>");
    EXPECT_EQ(EDIT(10, 5, "a"), "a");
    EXPECT_EQ(count_of(screen.transcript(), "cursor: row 5, column 10\n"), 3u);
}

}  // namespace
}  // namespace zarn::common
