#include "toolkit/keyboard.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/presenter.h"
#include "toolkit/dates.h"
#include "toolkit/screen.h"

namespace zarn::toolkit {

namespace {

IdleHook& idle_hook() {
    static IdleHook hook;
    return hook;
}

// The clock's place on row 1: from column 67, as wide as the longest time
// ("12:59:59 p.m."), so that a shorter time blanks what a longer one left.
constexpr int clock_column = 67;
constexpr int clock_row = 1;
constexpr std::size_t clock_width = 13;
constexpr int clock_foreground = 15;
constexpr int clock_background = 0;

}  // namespace

int upper_key(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

int GETKEY() {
    // A copy, so that a hook that installs another hook does not replace
    // itself while it runs.
    const IdleHook hook = idle_hook();
    return platform::presenter().read_key(hook);
}

void ASSIGN_IDLE_HOOK(IdleHook hook) { idle_hook() = std::move(hook); }

bool key_waiting() { return platform::presenter().key_waiting(); }

void delay_ms(int milliseconds) { platform::presenter().delay_ms(std::max(milliseconds, 0)); }

void BEEP() { platform::presenter().beep(); }

void CLOCK() {
    std::string text = TIME();
    if (text.size() < clock_width) text.append(clock_width - text.size(), ' ');
    WRITEAT(clock_column, clock_row, clock_foreground, clock_background, text);
}

}  // namespace zarn::toolkit
