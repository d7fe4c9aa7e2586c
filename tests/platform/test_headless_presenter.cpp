/*
 * A key script takes the place of the keyboard, and the transcript written by the headless
 * presenter is compared with the screens expected at each key wait. Settings reach the presenter
 * through environment variables, so a test writes its script and sets its variables before it
 * makes a presenter. Tests in which the program must end run that part in a child process through
 * EXPECT_EXIT and read the transcript file afterwards. The last group starts a real probe program,
 * which starts a copy of itself, to check that both processes share one script and one transcript.
 */
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_exec.h"
#include "platform/headless_presenter.h"
#include "platform/video.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ExitedWithCode;

using testing::ScopedVariable;

// A regular expression that matches `text` as it stands.
std::string literally(std::string_view text) {
    // EXPECT_EXIT reads its message as a regular expression, in which the dots of a path or the
    // parentheses of a message would have a meaning of their own. The backslash is in the set too,
    // so "a.b" becomes "a\.b" and a backslash in the text is doubled.
    constexpr std::string_view special = "\\^$.|?*+()[]{}";
    std::string pattern;
    for (const char c : text) {
        if (special.find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// Rows and columns count from 0, and the column does not wrap, so the text has to fit in its row.
// The cast gives a byte such as 0xC9 its value 201 even where char is signed.
void write_text(int row, int column, std::string_view bytes) {
    for (const char c : bytes) {
        bios::write_cell(row, column++, {static_cast<std::uint8_t>(c)});
    }
}

// A key script and a transcript in a temporary folder, and a fresh screen.
class HeadlessPresenterTest : public ::testing::Test {
protected:
    // The video state is global to the process; resetting it before and after keeps one test's
    // screen, mode and cursor out of the next.
    HeadlessPresenterTest() { bios::video() = bios::VideoState(); }
    ~HeadlessPresenterTest() override { bios::video() = bios::VideoState(); }

    void script(std::string_view text) const { system_.write_file("keys.txt", text); }
    std::string transcript() const { return system_.read_file("transcript.txt"); }

    // The block a key wait appends for a screen whose rows hold `rows` at
    // the top and blanks below.
    static std::string block(int key, const std::vector<std::string>& rows,
                             std::string_view cursor = "") {
        // Waits are numbered from 1 within each process. All the screen's rows are written, the
        // blank ones as empty lines, and an empty `cursor` stands for a hidden one, which gets no
        // line. Rows passed beyond the height of the screen are left out.
        std::string text = std::string("--- ") + program_invocation_short_name + " (key " +
                           std::to_string(key) + ")\n";
        for (int row = 0; row < bios::screen_rows; ++row) {
            if (static_cast<std::size_t>(row) < rows.size()) text += rows[row];
            text += '\n';
        }
        if (!cursor.empty()) text += std::string(cursor) + '\n';
        return text;
    }

    // This must stay the first member: the variables below call its host() in their initialisers,
    // and members are initialised in the order of their declaration.
    testing::TempSystem system_;
    ScopedVariable keys_{"ZARN_KEYS", system_.host("keys.txt")};
    ScopedVariable transcript_{"ZARN_TRANSCRIPT", system_.host("transcript.txt")};
    // Making a presenter sets this variable, so it starts out unset; otherwise a test could read
    // on from a script opened earlier.
    ScopedVariable shared_{"ZARN_KEYS_FD", std::nullopt};
};

TEST_F(HeadlessPresenterTest, TakesKeysInOrderAndLooksAheadWithoutTaking) {
    script("a<Enter>\n# the menu\n<F10>x");
    const auto presenter = make_headless_presenter();
    int idle_calls = 0;
    const auto idle = [&] { ++idle_calls; };
    EXPECT_TRUE(presenter->key_waiting());
    EXPECT_TRUE(presenter->key_waiting());
    EXPECT_EQ(presenter->read_key(idle), 'a');
    EXPECT_EQ(presenter->read_key(idle), 13);
    EXPECT_TRUE(presenter->key_waiting());  // past the comment
    EXPECT_EQ(presenter->read_key(idle), 196);
    EXPECT_EQ(presenter->read_key(idle), 'x');
    EXPECT_FALSE(presenter->key_waiting());
    // There were four calls of read_key and four of the hook: one for each key, and none from
    // key_waiting.
    EXPECT_EQ(idle_calls, 4);
    // No terminal: these neither wait nor change the screen.
    presenter->delay_ms(60'000);
    presenter->show();
    presenter->release();
    presenter->resume();
    EXPECT_TRUE(presenter->has_colours());
}

TEST_F(HeadlessPresenterTest, RecordsTheScreenAtEveryKeyWaitAndEachBeep) {
    script("pw");
    // A double box from its code-page-437 bytes, a row with blanks at its end.
    write_text(0, 0, "\xC9\xCD\xBB");
    write_text(2, 0, "trail   ");
    write_text(3, 79, "\xB0");
    // Positions count from 0 here and from 1 in the transcript, so (4, 9) is recorded as row 5,
    // column 10.
    bios::video().set_cursor_position(4, 9);
    const auto presenter = make_headless_presenter();
    // The idle hook draws before the screen is recorded, as the clock does.
    const auto clock = [] { write_text(0, 72, "12:00:00"); };
    EXPECT_EQ(presenter->read_key(clock), 'p');
    presenter->beep();
    // Mode 7 shows the monochrome buffer; a hidden cursor gets no line.
    bios::video().set_mode(bios::mode_mono);
    write_text(0, 0, "mono");
    bios::video().set_cursor_shape({0x20, 0});
    // An empty hook is allowed, so the presenter must not call it unchecked.
    EXPECT_EQ(presenter->read_key({}), 'w');
    presenter->beep();

    // Three box characters, 69 blanks and the eight of the clock fill the 80 columns. Blanks at
    // the end of a row are dropped, so "trail   " is recorded as "trail", but the 79 blanks before
    // the last column's character stay.
    const std::string first_row = "╔═╗" + std::string(69, ' ') + "12:00:00";
    EXPECT_EQ(transcript(), block(1, {first_row, "", "trail", std::string(79, ' ') + "░"},
                                  "cursor: row 5, column 10") +
                                "*** beep\n" + block(2, {"mono"}) + "*** beep\n");
}

TEST_F(HeadlessPresenterTest, WritesNoTranscriptWithoutTheSetting) {
    // For the length of this test the variable hides the value that the fixture has set.
    const ScopedVariable no_transcript("ZARN_TRANSCRIPT", std::nullopt);
    script("a");
    const auto presenter = make_headless_presenter();
    presenter->beep();
    EXPECT_EQ(presenter->read_key({}), 'a');
    EXPECT_FALSE(system_.exists("transcript.txt"));
}

TEST_F(HeadlessPresenterTest, EndsTheProgramWhenTheScriptRunsOut) {
    script("a\n# nothing after this\n");
    // The exit happens in a child process, so the test lives on to read the file that the child
    // wrote. The second read records its screen before it finds no key, hence block 2 ahead of the
    // closing note.
    EXPECT_EXIT(
        {
            const auto presenter = make_headless_presenter();
            presenter->read_key({});
            presenter->read_key({});
        },
        ExitedWithCode(3), std::string(program_invocation_short_name) + ": the key script ran out");
    EXPECT_EQ(transcript(), block(1, {}, "cursor: row 1, column 1") +
                                block(2, {}, "cursor: row 1, column 1") +
                                "*** the key script ran out\n");
}

TEST_F(HeadlessPresenterTest, EndsAProgramThatPollsOnAfterTheEnd) {
    // A scrolling message polls until a key comes; after the script's last
    // key none will, and the program must not spin for ever.
    script("a");
    const auto presenter = make_headless_presenter();
    EXPECT_TRUE(presenter->key_waiting());
    EXPECT_EQ(presenter->read_key({}), 'a');
    // One poll after the last key still answers false; it takes continued polling to end the
    // program.
    EXPECT_FALSE(presenter->key_waiting());
    EXPECT_EXIT(
        {
            for (;;) presenter->key_waiting();
        },
        ExitedWithCode(3), "the key script ran out");
    EXPECT_TRUE(transcript().ends_with(block(2, {}, "cursor: row 1, column 1") +
                                       "*** the key script ran out\n"));
}

TEST_F(HeadlessPresenterTest, EndsWithCode2OnABadScript) {
    system_.make_directory("folder");
    struct Case {
        const char* name;
        std::optional<std::string> keys;  // the setting KEYS
        std::string_view script;
        std::string message;
    };
    const Case cases[] = {
        {"unknown name", system_.host("keys.txt"), "ab\r\n<Alt-Q>c<Fred>",
         "key script " + system_.host("keys.txt") +
             ": unknown key name <Fred> at line 2, column 9"},
        {"unclosed name", system_.host("keys.txt"), "ab\n\n  <Enter",
         "key script " + system_.host("keys.txt") +
             ": no '>' closes <Enter (a '<' key is written <<) at line 3, column 3"},
        {"missing file", system_.host("absent.txt"), "",
         "cannot open the key script " + system_.host("absent.txt") +
             ": No such file or directory"},
        {"a directory", system_.host("folder"), "",
         "the key script " + system_.host("folder") + " is not a regular file"},
        {"no setting", std::nullopt, "", "no key script: the setting KEYS names none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.script);
        // Each case starts without a transcript. Removing a file that is not there is no error,
        // which the first case relies on.
        fs::remove(system_.host("transcript.txt"));
        const ScopedVariable keys("ZARN_KEYS", c.keys);
        EXPECT_EXIT(
            {
                const auto presenter = make_headless_presenter();
                for (;;) {
                    // The error may come when the presenter is made or only after some good keys,
                    // and the loop allows for both. If no error came, the break would let the
                    // block finish without an exit, and the expectation would fail.
                    if (!presenter->key_waiting()) break;
                    presenter->read_key({});
                }
            },
            ExitedWithCode(2), literally(c.message));
        const std::string text = transcript();
        // The line break in front means that the note starts a line of its own after earlier text,
        // even when no script could be opened.
        EXPECT_TRUE(text.ends_with("\n*** " + c.message + "\n")) << text;
    }
}

TEST_F(HeadlessPresenterTest, EndsWithCode2WhenTheTranscriptCannotBeWritten) {
    script("a");
    // The folder "missing" does not exist, so the file cannot be created in it.
    const ScopedVariable transcript("ZARN_TRANSCRIPT", system_.host("missing/transcript.txt"));
    EXPECT_EXIT(make_headless_presenter()->read_key({}), ExitedWithCode(2),
                literally("cannot write the transcript " + system_.host("missing/transcript.txt") +
                          ": No such file or directory"));
}

TEST_F(HeadlessPresenterTest, ProgramsStartedLaterReadOnThroughTheSameDescriptor) {
    script("abcde");
    const auto parent = make_headless_presenter();
    // What a child finds in the environment it inherits.
    const char* shared = ::getenv("ZARN_KEYS_FD");
    ASSERT_NE(shared, nullptr);
    const int descriptor = std::atoi(shared);
    EXPECT_NE(::fcntl(descriptor, F_GETFD), -1);
    // A descriptor with FD_CLOEXEC set would be closed when a started program takes over the
    // process, and the number in the environment would then lead nowhere.
    EXPECT_EQ(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0) << "children must inherit it";
    EXPECT_EQ(parent->read_key({}), 'a');
    {
        // This second presenter finds ZARN_KEYS_FD set, just as a started program would, and reads
        // from where the first one stopped.
        const auto child = make_headless_presenter();
        EXPECT_EQ(child->read_key({}), 'b');
        // Looking ahead must not use up the key: the child sees 'c' waiting, yet the parent still
        // gets it in the next line. A presenter that kept keys read in advance would take them
        // from the other one.
        EXPECT_TRUE(child->key_waiting());
        EXPECT_EQ(parent->read_key({}), 'c');
        EXPECT_EQ(child->read_key({}), 'd');
    }
    // The child's end leaves the parent's descriptor open and named.
    EXPECT_EQ(parent->read_key({}), 'e');
    EXPECT_STREQ(::getenv("ZARN_KEYS_FD"), std::to_string(descriptor).c_str());
}

TEST_F(HeadlessPresenterTest, OpensTheScriptItselfWhenTheDescriptorIsNotOnIt) {
    script("xy");
    system_.write_file("other.txt", "zz");
    const int other = ::open(system_.host("other.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // The first value is an open descriptor, but it is on other.txt, so being open is not enough;
    // reading from it would give 'z' instead of 'x'. The others are numbers with no script behind
    // them or text that is no proper number.
    const std::string stale[] = {std::to_string(other), "999", "-1", "3x", "", "junk"};
    for (const std::string& value : stale) {
        SCOPED_TRACE(value);
        // The variable is set again in each round because making a presenter changes it.
        const ScopedVariable shared("ZARN_KEYS_FD", value);
        const auto presenter = make_headless_presenter();
        EXPECT_EQ(presenter->read_key({}), 'x');
        EXPECT_EQ(presenter->read_key({}), 'y');
    }
    ::close(other);
}

// One key script drives screen_probe and the copy of itself that it starts.
class ParentAndChildTest : public HeadlessPresenterTest {
protected:
    ParentAndChildTest() {
        // The copy has the name "probe", which is what "PROBE.EXE" has to find and what the
        // headers of the transcript show.
        fs::copy_file(SCREEN_PROBE_PATH, system_.host("ZARN/probe"));
        fs::permissions(system_.host("ZARN/probe"), fs::perms::owner_exec, fs::perm_options::add);
    }

    // Each block of the transcript as "header | row 1 | row 2 | row 3", and
    // each note as it stands.
    std::vector<std::string> summary() const {
        // A header is followed at once by the screen's rows, so the next three lines are rows 1 to
        // 3. The rest of a block, with its cursor line, is skipped, so a test that cares about
        // lower rows has to search the transcript itself.
        std::vector<std::string> lines;
        std::istringstream text(transcript());
        for (std::string line; std::getline(text, line);) {
            if (line.starts_with("***")) {
                lines.push_back(line);
                continue;
            }
            if (!line.starts_with("--- ")) continue;
            std::string rows[3];
            for (std::string& row : rows) std::getline(text, row);
            lines.push_back(line + " | " + rows[0] + " | " + rows[1] + " | " + rows[2]);
        }
        return lines;
    }

    ScopedVariable screen_{"ZARN_SCREEN", "headless"};
    ScopedVariable system_dir_{"ZARN_SYSTEM_DIR", system_.system_dir()};
};

TEST_F(ParentAndChildTest, ChildTakesExactlyItsKeysAndTheParentGoesOn) {
    // The parent takes a and b, and c makes it start the child. The child takes x, y and q and
    // ends, and the parent goes on with z, z and q. Its own count of waits runs from 1 to 6 across
    // the child's, which starts again at 1. The test process makes no presenter, so the probe
    // opens the script itself.
    script("ab\nc\nxyq\nzzq");
    int exit_code = -1;
    ASSERT_EQ(dos::start_program("PROBE.EXE", {}, exit_code), 0);
    EXPECT_EQ(exit_code, 0);
    const std::vector<std::string> expected = {
        "--- probe (key 1) | probe depth 0 |  | ",
        "--- probe (key 2) | probe depth 0 | read: a | ",
        "--- probe (key 3) | probe depth 0 | read: ab | ",
        "--- probe (key 1) | probe depth 1 |  | ",
        "--- probe (key 2) | probe depth 1 | read: x | ",
        "--- probe (key 3) | probe depth 1 | read: xy | ",
        "--- probe (key 4) | probe depth 0 | read: abc | child: start 0, exit 0",
        "--- probe (key 5) | probe depth 0 | read: abcz | child: start 0, exit 0",
        "--- probe (key 6) | probe depth 0 | read: abczz | child: start 0, exit 0",
    };
    EXPECT_EQ(summary(), expected);
}

// A run-time error's screen waits for its key like any other, under the
// header "(end)", and the program ends with the error's code; a script that
// has run out there is noted, and the code is still the error's.
TEST_F(ParentAndChildTest, ARunTimeErrorWaitsForItsKeyAndEndsWithItsCode) {
    const std::string end_block = "--- probe (end) | Runtime error 101 |  | ";
    struct Case {
        const char* name;
        const char* script;
        int parent_exit;
        std::vector<std::string> after_the_error;
    };
    // In "ce<Enter>q" the parent's c starts the child, e brings on the error, <Enter> answers its
    // screen and q ends the parent with 0. With "ce" alone the child finds no key at the error
    // screen but still ends with 101; the parent then finds none either and ends with 3, so the
    // note appears twice.
    const Case cases[] = {
        {"the key given",
         "ce<Enter>q",
         0,
         {end_block, "--- probe (key 2) | probe depth 0 | read: c | child: start 0, exit 101"}},
        {"the script at its end",
         "ce",
         3,
         {end_block, "*** the key script ran out",
          "--- probe (key 2) | probe depth 0 | read: c | child: start 0, exit 101",
          "*** the key script ran out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.script);
        // Blocks are added to the transcript as the processes run, and the whole summary is
        // compared, so the first case's blocks must not be left for the second.
        fs::remove(system_.host("transcript.txt"));
        int exit_code = -1;
        ASSERT_EQ(dos::start_program("PROBE.EXE", {}, exit_code), 0);
        EXPECT_EQ(exit_code, c.parent_exit);
        std::vector<std::string> expected = {"--- probe (key 1) | probe depth 0 |  | ",
                                             "--- probe (key 1) | probe depth 1 |  | "};
        expected.insert(expected.end(), c.after_the_error.begin(), c.after_the_error.end());
        EXPECT_EQ(summary(), expected);
        // The prompt is on the last row, which summary() leaves out, so it is looked for in the
        // full transcript together with the cursor line that follows it.
        EXPECT_NE(transcript().find("\nPress ENTER to continue.\ncursor: row 25, column 27\n"),
                  std::string::npos)
            << transcript();
    }
}

TEST_F(ParentAndChildTest, ScriptThatRunsOutInTheChildEndsBoth) {
    script("acx");
    int exit_code = -1;
    // The start itself succeeds, so the result is 0, and the probe's own end is told apart from it
    // by exit_code.
    ASSERT_EQ(dos::start_program("PROBE.EXE", {}, exit_code), 0);
    EXPECT_EQ(exit_code, 3);
    // The child takes x and finds nothing at its second wait, so it ends with 3. The parent shows
    // that code on its next screen, finds the same script used up and ends with 3 as well; each
    // process writes its own note.
    const std::vector<std::string> expected = {
        "--- probe (key 1) | probe depth 0 |  | ",
        "--- probe (key 2) | probe depth 0 | read: a | ",
        "--- probe (key 1) | probe depth 1 |  | ",
        "--- probe (key 2) | probe depth 1 | read: x | ",
        "*** the key script ran out",
        "--- probe (key 3) | probe depth 0 | read: ac | child: start 0, exit 3",
        "*** the key script ran out",
    };
    EXPECT_EQ(summary(), expected);
}

}  // namespace
}  // namespace zarn::platform
