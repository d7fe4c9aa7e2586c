/*
 * Checks key reading, the idle hook, delays, beeps and the clock against a fake presenter that is
 * fed typed keys and records what reaches it. The idle hook and the clock's environment variable
 * outlive a single test, so the fixture resets the hook before and after each one and unsets the
 * variable afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/presenter.h"
#include "tests/support/fake_presenter.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::toolkit {
namespace {

using testing::FakeScreen;

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { ASSIGN_IDLE_HOOK({}); }
    // Hooks assigned below capture test locals by reference; one left in place would refer to dead
    // objects at a later GETKEY.
    void TearDown() override {
        ASSIGN_IDLE_HOOK({});
        ::unsetenv("ZARN_CLOCK");
    }
    FakeScreen screen;
};

TEST_F(Keyboard, GetkeyGivesTheKeysInTheOrderTyped) {
    screen.type("a");
    screen.type({platform::key::f10, platform::key::alt_letter('K'), platform::key::enter});
    EXPECT_EQ(GETKEY(), 'a');
    EXPECT_EQ(GETKEY(), 196);
    EXPECT_EQ(GETKEY(), 165);
    EXPECT_EQ(GETKEY(), 13);
}

TEST_F(Keyboard, GetkeyRunsTheAssignedIdleHookWhileItWaits) {
    int runs = 0;
    screen.type("ab");
    // With no hook assigned the presenter counts no idle call; 'b' stays queued for the next read.
    GETKEY();
    EXPECT_EQ(screen.record().idle_calls, 0);

    ASSIGN_IDLE_HOOK([&runs] { ++runs; });
    GETKEY();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(screen.record().idle_calls, 1);

    ASSIGN_IDLE_HOOK({});
    screen.type("c");
    GETKEY();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(screen.record().idle_calls, 1);
}

TEST_F(Keyboard, AHookMayInstallAnotherWhileItRuns) {
    std::vector<std::string> calls;
    // The first GETKEY runs this hook and the second runs its replacement, hence "first" before
    // "second".
    ASSIGN_IDLE_HOOK([&calls] {
        // Replacing the hook destroys the one assigned; this one must still
        // finish safely.
        ASSIGN_IDLE_HOOK([&calls] { calls.push_back("second"); });
        calls.push_back("first");
    });
    screen.type("xy");
    GETKEY();
    GETKEY();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Keyboard, WaitingDelayAndBeepGoToThePresenter) {
    EXPECT_FALSE(key_waiting());
    screen.type("q");
    EXPECT_TRUE(key_waiting());
    delay_ms(120);
    // A negative delay still reaches the presenter, as 0.
    delay_ms(-5);
    EXPECT_EQ(screen.record().delays_ms, (std::vector<int>{120, 0}));
    BEEP();
    BEEP();
    EXPECT_EQ(screen.record().beeps, 2);
}

TEST_F(Keyboard, ClockWritesTheTimeAtColumn67OfRow1WhiteOnBlack) {
    // The row of x's in 0x07 makes any cell the clock leaves alone recognisable.
    WRITEAT(1, 1, 7, 0, std::string(80, 'x'));
    ::setenv("ZARN_CLOCK", "2026-12-26 12:30:00", 1);
    CLOCK();
    // Offset 66 is column 67; the 13 characters of the time end at column 79, so the x is column
    // 80.
    EXPECT_EQ(screen.row_text(1).substr(66), "12:30:00 p.m.x");
    // A shorter time blanks what the longer one left; column 80 stays.
    ::setenv("ZARN_CLOCK", "2026-12-26 09:05:07", 1);
    CLOCK();
    EXPECT_EQ(screen.row_text(1), std::string(66, 'x') + "9:05:07 a.m. x");
    for (int column = 67; column <= 79; ++column) {
        EXPECT_EQ(screen.attribute_at(column, 1), 0x0F) << "column " << column;
    }
    EXPECT_EQ(screen.attribute_at(66, 1), 0x07);
    EXPECT_EQ(screen.attribute_at(80, 1), 0x07);
}

TEST_F(Keyboard, TheClockAsIdleHookShowsTheTimeWhileAKeyIsAwaited) {
    ::setenv("ZARN_CLOCK", "2026-12-26 14:05:07", 1);
    ASSIGN_IDLE_HOOK(CLOCK);
    screen.type({platform::key::enter});
    EXPECT_EQ(GETKEY(), platform::key::enter);
    EXPECT_EQ(screen.row_text(1).substr(66, 13), "2:05:07 p.m. ");
}

}  // namespace
}  // namespace zarn::toolkit
