/*
 * Checks that windows give back what they cover, and that the cursor and mode calls keep their
 * rules. The fixture paints a pattern, keeps a copy of the video memory in before_, and the window
 * tests compare with it once RMWIN has undone each MKWIN, the newest first. A message box is gone
 * when its call returns, so those tests look at the screen from the idle hook, which runs while
 * the box waits for a key. The keys must therefore be queued before the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"
#include "tests/support/fake_presenter.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {
namespace {

using testing::FakeScreen;

// Returns a copy, because the tests hold on to these bytes while later calls change the screen.
std::vector<std::uint8_t> video_memory() {
    const auto screen = bios::video().screen();
    return {screen.begin(), screen.end()};
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        // The toolkit notes the mode and cursor it finds at its first use:
        // let that be the fresh adapter's, whatever a test changes later.
        GOTOXY(1, 1);
        // Every cell different from its neighbours, in character and attribute,
        // so that a restore that is off by one cell shows.
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // One column on, both the character and the foreground change. One row down adds
                // 80, which repeats the foreground but changes the character and moves the
                // background on by 5. The characters run from 33 to 122, so none is a blank.
                const int n = row * 80 + column;
                WRITEAT(column, row, n % 16, (n / 16) % 16,
                        std::string(1, static_cast<char>(33 + n % 90)));
            }
        }
        // Neither value is a default, so a window that merely reset the cursor would fail. before_
        // must be taken last, once the pattern is complete.
        bios::video().set_cursor_position(7, 11);
        bios::video().set_cursor_shape({3, 9});
        before_ = video_memory();
    }
    // The hooks refer to locals of the test body, which are gone by now, so none may stay for the
    // next test.
    void TearDown() override { ASSIGN_IDLE_HOOK({}); }

    // The numbers repeat the cursor set in SetUp and must change together with it.
    void expect_screen_as_before() const {
        EXPECT_EQ(video_memory(), before_);
        EXPECT_EQ(bios::video().cursor_row(), 7);
        EXPECT_EQ(bios::video().cursor_column(), 11);
        EXPECT_EQ(bios::video().cursor_shape().start_line, 3);
        EXPECT_EQ(bios::video().cursor_shape().end_line, 9);
    }

    FakeScreen screen;
    std::vector<std::uint8_t> before_;
};

TEST_F(Windows, MkwinDrawsABlankedFrameAndRmwinRestoresEveryByte) {
    MKWIN(20, 10, 40, 14, 15, 1, frame::double_line);
    EXPECT_EQ(screen.row_text(10)[19], '\xC9');
    EXPECT_EQ(screen.row_text(14)[39], '\xBC');
    EXPECT_EQ(screen.row_text(12).substr(20, 19), std::string(19, ' '));
    EXPECT_EQ(screen.attribute_at(30, 12), 0x1F);
    // Moving and hiding the cursor while the window is up makes RMWIN restore both, not just leave
    // them alone.
    bios::video().set_cursor_position(0, 0);
    bios::video().set_cursor_shape({0x20, 0});

    RMWIN();
    expect_screen_as_before();
}

TEST_F(Windows, NestedWindowsComeOffInTurn) {
    MKWIN(10, 5, 50, 15, 7, 0, frame::single);
    WRITEAT(12, 6, 14, 0, "inside the first");
    // Taken after text was written into the first window: the next window has to save the screen
    // as it is now, not as it was when the first one opened.
    const std::vector<std::uint8_t> with_first = video_memory();
    MKWIN(30, 10, 70, 20, 0, 7, frame::double_line);
    MKWIN(1, 1, 80, 25, 0, 3, frame::none);

    RMWIN();
    RMWIN();
    EXPECT_EQ(video_memory(), with_first);
    RMWIN();
    expect_screen_as_before();
}

TEST_F(Windows, AWindowPartlyOffTheScreenRestoresWhatItCovered) {
    // Only columns 70 to 80 of rows 20 to 25 exist here, and only columns 1 to 3 of rows 1 to 3
    // for the next window, so the saved area must be cut just as the drawn one is.
    MKWIN(70, 20, 95, 30, 7, 0, frame::single);
    MKWIN(-5, -5, 3, 3, 7, 0, frame::single);
    RMWIN();
    RMWIN();
    expect_screen_as_before();
}

TEST_F(Windows, AWindowWithNoAreaStillPairsWithItsRmwin) {
    MKWIN(10, 5, 50, 15, 7, 0, frame::single);
    const std::vector<std::uint8_t> with_first = video_memory();
    MKWIN(40, 10, 30, 12, 7, 0, frame::single);  // right of its left: covers nothing
    EXPECT_EQ(video_memory(), with_first);
    // This takes off only the empty window. Had MKWIN not counted it, the first window would
    // vanish here and the pairs would be out of step.
    RMWIN();
    EXPECT_EQ(video_memory(), with_first);
    RMWIN();
    expect_screen_as_before();
}

TEST_F(Windows, RmwinWithoutAWindowDoesNothing) {
    RMWIN();
    expect_screen_as_before();
}

TEST_F(Windows, TempMessageBoxShowsTheTextUntilAKeyThenRestores) {
    const std::string text = "File not found";
    std::vector<std::string> rows_while_waiting;
    int attribute_of_text = 0;
    ASSIGN_IDLE_HOOK([&] {
        for (int row = 10; row <= 12; ++row) rows_while_waiting.push_back(screen.row_text(row));
        attribute_of_text = screen.attribute_at(11, 11);
    });
    // Two keys are queued and the box may take only one, so one read is recorded and one key is
    // left.
    screen.type("xy");

    TEMPMESSAGEBOX(10, 10, 15, 0, frame::single, text);

    // The hook appends three rows each time it runs, so this also shows that it ran exactly once.
    ASSERT_EQ(rows_while_waiting.size(), 3u);
    // From column 10 to column 10 + 14 + 1.
    EXPECT_EQ(rows_while_waiting[0].substr(9, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
    EXPECT_EQ(rows_while_waiting[1].substr(9, 16), "\xB3" + text + "\xB3");
    EXPECT_EQ(rows_while_waiting[2].substr(9, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
    EXPECT_EQ(attribute_of_text, 0x0F);
    EXPECT_EQ(screen.record().key_reads, 1);
    EXPECT_EQ(screen.record().keys.size(), 1u);
    expect_screen_as_before();
}

TEST_F(Windows, TempMessageBoxChReturnsTheKey) {
    screen.type({platform::key::f10});
    EXPECT_EQ(TEMPMESSAGEBOXCH(10, 10, 15, 4, frame::single, "save? (Y/N/Esc) "),
              platform::key::f10);
    expect_screen_as_before();
}

TEST_F(Windows, TempMessageBoxLiesWholeOnTheScreen) {
    struct Case {
        int column, row;
        std::size_t length;  // of the text given
        int left, top;       // where the box then stands
        std::size_t shown;   // how much of the text it shows
    };
    // A box is the text plus 2 wide and 3 rows high. With 73 characters it is 75 wide and must
    // start at 80 - 75 + 1 = 6; with 30 it is 32 wide and starts at 49. A top row of 24 becomes 25
    // - 3 + 1 = 23.
    const Case cases[] = {
        {10, 10, 20, 10, 10, 20},
        // Up to the right edge; one further and it moves left.
        {10, 10, 69, 10, 10, 69},
        {10, 10, 73, 6, 10, 73},
        {60, 24, 30, 49, 23, 30},
        {78, 25, 1, 78, 23, 1},
        {0, -3, 5, 1, 1, 5},
        // As wide as the screen, and beyond: the text is cut to its inside.
        {1, 1, 78, 1, 1, 78},
        {1, 1, 85, 1, 1, 78},
        {40, 12, 200, 1, 12, 78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + ", row " + std::to_string(c.row) +
                     ", " + std::to_string(c.length) + " characters");
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        std::vector<std::string> rows;
        ASSIGN_IDLE_HOOK([&] {
            // Assigning instead of appending keeps three rows however often the hook runs.
            rows = {screen.row_text(c.top), screen.row_text(c.top + 1), screen.row_text(c.top + 2)};
        });
        screen.type("k");
        TEMPMESSAGEBOX(c.column, c.row, 7, 0, frame::single, text);
        ASSERT_EQ(rows.size(), 3u);
        const std::size_t left = static_cast<std::size_t>(c.left - 1);
        const std::size_t right = left + c.shown + 1;
        // Counted from 0 the last column is 79. The test stops here if the box is wider, because
        // the checks below index the rows with this value.
        ASSERT_LE(right, 79u);
        EXPECT_EQ(rows[0][left], '\xDA');
        EXPECT_EQ(rows[0][right], '\xBF');
        EXPECT_EQ(rows[1].substr(left, c.shown + 2), "\xB3" + text.substr(0, c.shown) + "\xB3");
        EXPECT_EQ(rows[2][left], '\xC0');
        EXPECT_EQ(rows[2][right], '\xD9');
        expect_screen_as_before();
    }
}

TEST_F(Windows, SaveScreenLeavesTheScreenAsItIs) {
    for (int page = -1; page <= 6; ++page) SAVESCREEN(page);
    expect_screen_as_before();
}

TEST_F(Windows, GotoxyIsOneBasedAndClampedToTheScreen) {
    struct Case {
        int column, row, expected_column, expected_row;
    };
    // Each axis is held to its nearest edge on its own: -5, 100 becomes column 1, row 25. The
    // video side counts from 0 and so is one less.
    for (const Case& c : {Case{10, 5, 10, 5}, Case{1, 1, 1, 1}, Case{80, 25, 80, 25},
                          Case{0, 0, 1, 1}, Case{81, 26, 80, 25}, Case{-5, 100, 1, 25}}) {
        GOTOXY(c.column, c.row);
        EXPECT_EQ(WHEREX(), c.expected_column) << c.column << ", " << c.row;
        EXPECT_EQ(WHEREY(), c.expected_row) << c.column << ", " << c.row;
        EXPECT_EQ(bios::video().cursor_column(), c.expected_column - 1);
        EXPECT_EQ(bios::video().cursor_row(), c.expected_row - 1);
    }
}

TEST_F(Windows, OffcursorHidesAndOncursorShowsTheShapeFoundAtStart) {
    OFFCURSOR();
    EXPECT_FALSE(bios::video().cursor_visible());
    EXPECT_EQ(bios::video().cursor_shape().start_line, 0x20);
    EXPECT_EQ(bios::video().cursor_shape().end_line, 0);
    ONCURSOR();
    EXPECT_TRUE(bios::video().cursor_visible());
    EXPECT_EQ(bios::video().cursor_shape().start_line, 6);
    EXPECT_EQ(bios::video().cursor_shape().end_line, 7);
}

TEST_F(Windows, Set25LinesKeepsATextModeAndItsScreen) {
    for (const int mode : {bios::mode_co80, bios::mode_bw80, bios::mode_mono}) {
        bios::video().set_mode(mode);
        // Written after set_mode, so only SET25LINES could remove it.
        WRITEAT(1, 1, 7, 0, "kept");
        SET25LINES();
        EXPECT_EQ(bios::video().mode(), mode);
        EXPECT_EQ(screen.row_text(1).substr(0, 4), "kept") << "mode " << mode;
    }
}

TEST_F(Windows, Set25LinesLeavesAnyOtherModeForColourText) {
    bios::video().set_mode(1);  // 40-column text
    WRITEAT(1, 1, 7, 0, "gone");
    SET25LINES();
    EXPECT_EQ(bios::video().mode(), bios::mode_co80);
    // The change of mode clears the screen, which is why the text modes above must be left alone.
    EXPECT_EQ(screen.row_text(1), std::string(80, ' '));
}

TEST_F(Windows, ResetStartupModeGivesBackTheModeAndCursorFoundAtStart) {
    bios::video().set_mode(bios::mode_mono);
    OFFCURSOR();
    WRITEAT(1, 1, 7, 0, "text");
    RESET_STARTUP_MODE();
    // This is the mode of the fresh adapter, noted through the GOTOXY in SetUp, and not the one
    // set at the top of this test.
    EXPECT_EQ(bios::video().mode(), bios::mode_co80);
    EXPECT_EQ(screen.row_text(1), std::string(80, ' '));
    EXPECT_TRUE(bios::video().cursor_visible());
}

}  // namespace
}  // namespace zarn::toolkit
