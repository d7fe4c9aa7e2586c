#include "platform/terminal_presenter.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/video.h"

namespace zarn::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long an Esc waits for the rest of a sequence: keys of one sequence
// come in one burst, while a person cannot type Esc and another key faster.
constexpr std::chrono::milliseconds escape_timeout{25};
// How often the idle hook (the clock) runs while no key comes.
constexpr int idle_interval_ms = 100;

// xterm mouse reporting: presses, moves with a button held, SGR encoding.
constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view mouse_off = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// CAN ends any sequence that a signal cut off, so the resets after it count.
constexpr std::string_view cancel_sequence = "\x18";

constexpr std::string_view no_terminal_message =
    "Zarn needs a terminal (or ZARN_SCREEN=headless)\n";
constexpr std::string_view too_small_message =
    "Zarn needs a terminal of at least 80 x 25 characters";

// The text-mode colour numbers have blue in bit 0 and red in bit 2; the
// terminal's have them the other way round.
constexpr short terminal_colour(int text_mode_colour) {
    return static_cast<short>(((text_mode_colour & 1) << 2) | (text_mode_colour & 2) |
                              ((text_mode_colour & 4) >> 2));
}

// What signal handlers and the end of the process need to give the terminal
// back. It lives outside the presenter because a handler gets no context;
// there is one terminal per process.
volatile std::sig_atomic_t terminal_taken = 0;
volatile std::sig_atomic_t resize_pending = 0;
termios terminal_as_found{};
std::array<char, 512> reset_bytes{};  // what undoes the screen's set-up, built when taken
std::size_t reset_length = 0;
std::array<int, 2> resize_pipe = {-1, -1};  // wakes the key wait on a resize
constexpr std::array<int, 3> ending_signals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, ending_signals.size()> previous_actions{};

// write(2) to the end, as a signal handler may.
void write_all(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void write_all(int descriptor, std::string_view bytes) {
    write_all(descriptor, bytes.data(), bytes.size());
}

void give_back_on_signal(int signal_number) {
    const int saved_errno = errno;
    if (terminal_taken != 0) {
        terminal_taken = 0;
        write_all(STDOUT_FILENO, reset_bytes.data(), reset_length);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal_as_found);
    }
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        if (ending_signals[i] == signal_number) {
            ::sigaction(signal_number, &previous_actions[i], nullptr);
        }
    }
    // Blocked until this handler returns; then the previous handling applies.
    ::raise(signal_number);
    errno = saved_errno;
}

void note_resize(int) {
    const int saved_errno = errno;
    resize_pending = 1;
    if (resize_pipe[1] >= 0) {
        const char wake = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(resize_pipe[1], &wake, 1);
    }
    errno = saved_errno;
}

// Once per process, before curses starts, so that curses keeps to its own
// handlers only where there are none of ours.
void install_signal_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (::pipe2(resize_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) resize_pipe = {-1, -1};

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // SA_RESTART: the rest of the program's reads and waits go on undisturbed.
    action.sa_flags = SA_RESTART;
    action.sa_handler = note_resize;
    ::sigaction(SIGWINCH, &action, nullptr);

    action.sa_handler = give_back_on_signal;
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        ::sigaction(ending_signals[i], nullptr, &previous_actions[i]);
        // A signal ignored when the program started (nohup) stays ignored.
        const bool ignored = (previous_actions[i].sa_flags & SA_SIGINFO) == 0 &&
                             previous_actions[i].sa_handler == SIG_IGN;
        if (!ignored) ::sigaction(ending_signals[i], &action, nullptr);
    }
}

// A string capability of the terminal's description, none when it has none.
const char* capability(const char* name) {
    const char* value = ::tigetstr(name);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// The bytes that give the terminal back without curses: mouse reports off,
// plain attributes, the cursor shown, the screen that was there before.
void prepare_reset_bytes() {
    std::string bytes(cancel_sequence);
    bytes += mouse_off;
    for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
        if (const char* value = capability(name)) bytes += value;
    }
    reset_length = std::min(bytes.size(), reset_bytes.size());
    std::copy_n(bytes.begin(), reset_length, reset_bytes.begin());
}

// The normal way back, from the presenter, the hand-over and the end of the
// process alike.
void give_back_terminal() {
    if (terminal_taken == 0) return;
    terminal_taken = 0;
    write_all(STDOUT_FILENO, mouse_off);
    ::endwin();
}

// Box drawing needs a UTF-8 character type; a plain C locale (no LANG, as
// under many service managers) gets the C one with UTF-8.
void choose_character_locale() {
    // Only the character type: numbers and dates keep the C locale's forms.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(::nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// Curses colour pairs, made the first time a combination is drawn.
class ColourPairs {
public:
    explicit ColourPairs(int available) : available_(available) {}

    short pair_for(short foreground, short background) {
        short& pair = made_[static_cast<std::size_t>(foreground * 16 + background)];
        if (pair != 0) return pair;
        if (next_ < available_ && ::init_pair(next_, foreground, background) == OK) {
            pair = next_++;
            return pair;
        }
        // No pairs left: keep the background, the larger part of what shows.
        for (short other = 0; other < 16; ++other) {
            const short made = made_[static_cast<std::size_t>(other * 16 + background)];
            if (made != 0) return made;
        }
        return 0;
    }

private:
    std::array<short, 256> made_{};  // by foreground x 16 + background; 0 none yet
    int available_ = 0;
    short next_ = 1;  // pair 0 is the terminal's own and cannot be changed
};

// How one attribute byte is drawn.
struct Look {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    bool hidden = false;  // black on black in black and white: a blank
};

class TerminalPresenter final : public Presenter {
public:
    TerminalPresenter();
    ~TerminalPresenter() override;
    TerminalPresenter(const TerminalPresenter&) = delete;
    TerminalPresenter& operator=(const TerminalPresenter&) = delete;

    void show() override;
    int read_key(const std::function<void()>& idle) override;
    bool key_waiting() override;
    void delay_ms(int milliseconds) override;
    void beep() override;
    bool has_colours() const override { return colours_; }
    void release() override;
    void resume() override;
    void wait_at_end() override;

private:
    Look look_of(std::uint8_t attribute, int mode);
    void paint(int row, int column, std::uint8_t character, std::uint8_t attribute, int mode);
    void place_cursor();
    void follow_resize();
    void take_size();
    void wait_for_input(int longest_ms);
    void read_input();
    void drop_keys_typed_blind();

    SCREEN* screen_ = nullptr;
    bool colours_ = false;
    bool sixteen_colours_ = false;
    ColourPairs pairs_{0};
    KeyDecoder decoder_;
    Clock::time_point last_byte_at_{};
    bool fits_ = true;
    // What the terminal shows now, to send only what changed.
    std::array<std::uint8_t, bios::video_buffer_bytes> shown_{};
    bool shown_valid_ = false;
    int shown_mode_ = 0;
    int cursor_state_ = -1;  // as last given to curs_set; -1 unknown
    // At the last key wait of a program ending on an error: a terminal that
    // goes away then ends the wait, not the program.
    bool at_end_ = false;
    bool input_gone_ = false;
};

TerminalPresenter::TerminalPresenter() {
    choose_character_locale();
    ::tcgetattr(STDIN_FILENO, &terminal_as_found);
    install_signal_handlers();
    screen_ = ::newterm(nullptr, stdout, stdin);
    // A terminal that cannot place the cursor (such as "dumb") cannot show a screen.
    if (screen_ != nullptr && capability("cup") == nullptr) {
        ::endwin();
        ::delscreen(screen_);
        screen_ = nullptr;
    }
    if (screen_ == nullptr) {
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "Zarn cannot use the terminal type \"%s\" (or ZARN_SCREEN=headless)\n",
                     type != nullptr ? type : "");
        std::exit(1);
    }
    // Keys are read as raw bytes and decoded here, not by curses.
    ::raw();
    ::noecho();
    ::nonl();
    ::keypad(stdscr, FALSE);
    ::meta(stdscr, TRUE);
    ::intrflush(stdscr, FALSE);
    ::scrollok(stdscr, FALSE);
    // Input waiting must not hold back the screen's update.
    ::typeahead(-1);

    if (::has_colors() && ::start_color() == OK && COLORS >= 8) {
        colours_ = true;
        // 16 x 16 combinations need 256 pairs besides pair 0.
        sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > 256;
        pairs_ = ColourPairs(COLOR_PAIRS);
    }
    prepare_reset_bytes();
    terminal_taken = 1;
    static bool exit_registered = false;
    if (!exit_registered) {
        exit_registered = true;
        std::atexit(give_back_terminal);
    }
    write_all(STDOUT_FILENO, mouse_on);
    take_size();
}

TerminalPresenter::~TerminalPresenter() {
    give_back_terminal();
    ::delscreen(screen_);
}

Look TerminalPresenter::look_of(std::uint8_t attribute, int mode) {
    Look look;
    if (!colours_ || mode == bios::mode_bw80 || mode == bios::mode_mono) {
        const MonochromeLook shown = monochrome_look(attribute);
        look.hidden = shown.hidden;
        if (shown.reverse) look.attributes |= A_REVERSE;
        if (shown.bold) look.attributes |= A_BOLD;
        if (shown.underline) look.attributes |= A_UNDERLINE;
        return look;
    }
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;  // the blink bit is not shown
    const bool bright = (foreground & 0x08) != 0;
    short terminal_foreground = terminal_colour(foreground);
    if (bright && sixteen_colours_) {
        terminal_foreground = static_cast<short>(terminal_foreground + 8);
    } else if (bright) {
        look.attributes |= A_BOLD;
    }
    look.pair = pairs_.pair_for(terminal_foreground, terminal_colour(background));
    return look;
}

void TerminalPresenter::paint(int row, int column, std::uint8_t character, std::uint8_t attribute,
                              int mode) {
    const Look look = look_of(attribute, mode);
    const char32_t glyph = look.hidden ? U' ' : cp437_to_unicode(character);
    const wchar_t text[] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t cell{};
    ::setcchar(&cell, text, look.attributes, look.pair, nullptr);
    // Placed without moving on, so the bottom right cell never scrolls.
    mvadd_wchnstr(row, column, &cell, 1);
}

void TerminalPresenter::place_cursor() {
    const auto& video = bios::video();
    move(video.cursor_row(), video.cursor_column());
    const int wanted = video.cursor_visible() ? 1 : 0;
    if (wanted != cursor_state_) {
        ::curs_set(wanted);
        cursor_state_ = wanted;
    }
}

void TerminalPresenter::show() {
    if (terminal_taken == 0) return;
    follow_resize();
    if (!fits_) return;
    const auto& video = bios::video();
    const auto screen = video.screen();
    const int mode = video.mode();
    const bool everything = !shown_valid_ || mode != shown_mode_;
    for (std::size_t offset = 0; offset < bios::video_buffer_bytes; offset += 2) {
        const bool same =
            screen[offset] == shown_[offset] && screen[offset + 1] == shown_[offset + 1];
        if (same && !everything) continue;
        const int cell = static_cast<int>(offset / 2);
        paint(cell / bios::screen_columns, cell % bios::screen_columns, screen[offset],
              screen[offset + 1], mode);
        shown_[offset] = screen[offset];
        shown_[offset + 1] = screen[offset + 1];
    }
    shown_valid_ = true;
    shown_mode_ = mode;
    place_cursor();
    refresh();
}

void TerminalPresenter::follow_resize() {
    if (resize_pending == 0) return;
    resize_pending = 0;
    std::array<char, 64> wakes{};
    while (resize_pipe[0] >= 0 && ::read(resize_pipe[0], wakes.data(), wakes.size()) > 0) {
    }
    take_size();
}

// Learns the terminal's size and starts the screen afresh: all of the
// video memory, or the message that the terminal is too small.
void TerminalPresenter::take_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        ::resizeterm(size.ws_row, size.ws_col);
    }
    fits_ = LINES >= bios::screen_rows && COLS >= bios::screen_columns;
    erase();
    ::clearok(curscr, TRUE);
    shown_valid_ = false;
    cursor_state_ = -1;
    if (!fits_) {
        mvaddnstr(0, 0, too_small_message.data(),
                  std::min(static_cast<int>(too_small_message.size()), COLS));
        ::curs_set(0);
        cursor_state_ = 0;
        refresh();
    }
}

void TerminalPresenter::read_input() {
    std::array<char, 256> bytes{};
    const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count > 0) {
        decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
        last_byte_at_ = Clock::now();
        return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // The terminal has gone (end of input or a read error): nothing more can
    // be asked of the user.
    if (at_end_) {
        input_gone_ = true;
        return;
    }
    give_back_terminal();
    std::exit(1);
}

// Waits up to `longest_ms` for bytes and decodes them; an Esc that nothing
// followed within the timeout becomes the Esc key.
void TerminalPresenter::wait_for_input(int longest_ms) {
    int wait_ms = longest_ms;
    if (decoder_.holding()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            escape_timeout - (Clock::now() - last_byte_at_));
        wait_ms = std::clamp(static_cast<int>(left.count()), 0, longest_ms);
    }
    std::array<pollfd, 2> watched = {pollfd{STDIN_FILENO, POLLIN, 0},
                                     pollfd{resize_pipe[0], POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), wait_ms) > 0) {
        if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_input();
        drop_keys_typed_blind();
        if ((watched[1].revents & POLLIN) != 0) follow_resize();
    }
    if (decoder_.holding() && Clock::now() - last_byte_at_ >= escape_timeout) {
        decoder_.settle();
        drop_keys_typed_blind();
    }
}

// Keys typed while the screen is too small to be shown: the user cannot see
// what they would do.
void TerminalPresenter::drop_keys_typed_blind() {
    if (fits_) return;
    while (decoder_.take_key()) {
    }
}

int TerminalPresenter::read_key(const std::function<void()>& idle) {
    while (true) {
        if (idle) idle();
        show();
        if (const auto code = decoder_.take_key()) return *code;
        wait_for_input(idle_interval_ms);
    }
}

void TerminalPresenter::wait_at_end() {
    at_end_ = true;
    show();
    // Keys typed before the message showed were not meant for it.
    wait_for_input(0);
    while (decoder_.take_key()) {
    }
    while (!input_gone_) {
        show();
        if (decoder_.take_key()) return;
        wait_for_input(idle_interval_ms);
    }
}

bool TerminalPresenter::key_waiting() {
    if (terminal_taken != 0 && !decoder_.has_key()) wait_for_input(0);
    return decoder_.has_key();
}

void TerminalPresenter::delay_ms(int milliseconds) {
    show();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TerminalPresenter::beep() {
    if (terminal_taken != 0) ::beep();
}

void TerminalPresenter::release() { give_back_terminal(); }

void TerminalPresenter::resume() {
    if (terminal_taken != 0) return;
    ::reset_prog_mode();
    terminal_taken = 1;
    write_all(STDOUT_FILENO, mouse_on);
    // The child may have left anything on the screen, at any size.
    take_size();
    show();
}

// How light each text-mode colour looks: its luma (ITU-R BT.601) on the
// colour adapter's palette, in tenths.
constexpr std::array<int, 16> lightness = {0,   194,  998,  1192, 508,  702,  1007, 1700,
                                           850, 1044, 1848, 2042, 1358, 1552, 2356, 2550};
// A background at least this light is a light one: green, cyan, brown and
// light grey.
constexpr int light_background = 990;

struct MonochromeAttribute {
    std::uint8_t attribute;
    MonochromeLook look;
};
constexpr std::array<MonochromeAttribute, 6> monochrome_attributes = {{
    {0x00, {.hidden = true}},
    {0x07, {}},
    {0x0F, {.bold = true}},
    {0x01, {.underline = true}},
    {0x09, {.bold = true, .underline = true}},
    {0x70, {.reverse = true}},
}};

}  // namespace

MonochromeLook monochrome_look(std::uint8_t attribute) {
    const auto without_blink = static_cast<std::uint8_t>(attribute & 0x7F);
    for (const MonochromeAttribute& known : monochrome_attributes) {
        if (known.attribute == without_blink) return known.look;
    }
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const int ink = lightness[static_cast<std::size_t>(foreground)];
    const int paper = lightness[static_cast<std::size_t>(background)];
    const bool light_paper = paper >= light_background;
    MonochromeLook look;
    // Unseen on a colour screen; on a light background the monochrome
    // adapter showed it all the same (77, the frames of its own colours).
    if (foreground == background && !light_paper) {
        look.hidden = true;
        return look;
    }
    look.reverse = paper > ink;
    look.bold = (foreground & 0x08) != 0;
    look.underline = !look.reverse && light_paper;
    return look;
}

std::unique_ptr<Presenter> make_terminal_presenter() {
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        write_all(STDERR_FILENO, no_terminal_message);
        std::exit(1);
    }
    return std::make_unique<TerminalPresenter>();
}

}  // namespace zarn::platform
