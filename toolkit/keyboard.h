#pragma once
// The keyboard: GETKEY with its idle hook, the key-waiting test, timed waits,
// the beep and the toolkit's clock. Key codes: platform/presenter.h.

#include <functional>

namespace zarn::toolkit {

using IdleHook = std::function<void()>;

// Waits for a key and returns its code, running the idle hook while it waits.
int GETKEY();
// A key code with the letters a to z made upper case, as the prompts and
// lists compare keys; every other code unchanged.
int upper_key(int code);
// The hook GETKEY runs while it waits; an empty one runs nothing.
void ASSIGN_IDLE_HOOK(IdleHook hook);

bool key_waiting();
void delay_ms(int milliseconds);
void BEEP();

// The idle hook that shows the time of day (TIME) at column 67 of row 1,
// white on black.
void CLOCK();

}  // namespace zarn::toolkit
