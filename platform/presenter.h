#pragma once
// What shows the video memory to the user and brings the keys back: a real
// terminal (terminal_presenter.h) or, with ZARN_SCREEN=headless, a key script
// and a transcript (headless_presenter.h).
//
// Keys come as the codes programs expect of the keyboard: ordinary keys as
// their character code (Enter 13, Esc 27, Backspace 8, Tab 9), extended keys
// as 128 + their scan code (F1 187 ... F10 196, Up 200, Down 208, Left 203,
// Right 205, Home 199, End 207, PgUp 201, PgDn 209, Ins 210, Del 211, Alt+K
// 165), mouse moves as 128 to 131 (up, down, left, right), the first mouse
// button as 133 and the second as 132.

#include <functional>
#include <memory>

namespace zarn::platform {

class Presenter {
public:
    virtual ~Presenter() = default;

    // Brings what the user sees up to date with the video memory and cursor.
    virtual void show() = 0;
    // Waits for the next key, calling `idle` now and then while none has
    // come (and at least once), and shows the screen before it waits.
    virtual int read_key(const std::function<void()>& idle) = 0;
    // True when a key is waiting, without taking it.
    virtual bool key_waiting() = 0;
    // A timed wait, the screen shown first. Headless, it returns at once.
    virtual void delay_ms(int milliseconds) = 0;
    // The short beep of the speaker.
    virtual void beep() = 0;
    // Whether the display shows colours; without them the adapter is
    // monochrome.
    virtual bool has_colours() const = 0;

    // Hands the terminal to a child program, and takes it back afterwards
    // (repainting the screen from the video memory).
    virtual void release() = 0;
    virtual void resume() = 0;

    // Shows the screen as a program leaves it when it ends on a run-time
    // error, the error written on it, and waits for a key so that the user
    // can read it. Returns once a key came, or when none can come any more
    // (the terminal gone, the key script at its end), so that the program
    // still ends with its error's code. Headless, the screen goes to the
    // transcript as a last block (headless_presenter.h).
    virtual void wait_at_end() { read_key({}); }
};

// The presenter of this process, chosen by the setting SCREEN ("headless" or
// the terminal) on first use. It registers its release, resume and
// wait_at_end as the terminal hand-over (terminal_handover.h).
Presenter& presenter();

// Installs another presenter for the lifetime of the guard (tests).
class ScopedPresenter {
public:
    explicit ScopedPresenter(std::unique_ptr<Presenter> replacement);
    ~ScopedPresenter();
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

private:
    std::unique_ptr<Presenter> previous_;
};

// Key codes that the layers above name.
namespace key {
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int extended = 128;  // + scan code
inline constexpr int mouse_up = 128;
inline constexpr int mouse_down = 129;
inline constexpr int mouse_left = 130;
inline constexpr int mouse_right = 131;
inline constexpr int mouse_second_button = 132;
inline constexpr int mouse_first_button = 133;
inline constexpr int shift_tab = 128 + 15;
inline constexpr int f1 = 128 + 59;  // F1 to F10 follow one another
inline constexpr int f10 = 128 + 68;
inline constexpr int home = 128 + 71;
inline constexpr int up = 128 + 72;
inline constexpr int page_up = 128 + 73;
inline constexpr int left = 128 + 75;
inline constexpr int right = 128 + 77;
inline constexpr int end = 128 + 79;
inline constexpr int down = 128 + 80;
inline constexpr int page_down = 128 + 81;
inline constexpr int insert = 128 + 82;
inline constexpr int del = 128 + 83;
// Alt + a letter: 128 + the letter's scan code.
int alt_letter(char letter);
// Ctrl + a letter: its control code, 1 for A to 26 for Z.
constexpr int ctrl_letter(char letter) { return (letter & 0x1F); }
}  // namespace key

}  // namespace zarn::platform
