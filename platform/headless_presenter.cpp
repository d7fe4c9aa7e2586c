#include "platform/headless_presenter.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/key_script.h"
#include "platform/settings.h"
#include "platform/video.h"

// The key script and the transcript belong to the test harness, not to the
// DOS files of the programs, so they are reached with plain system calls and
// not through the host seam that tests make fail.

namespace zarn::platform {

namespace {

// The number of the descriptor on the key script, for the programs this one
// starts: they read on from where it stands.
constexpr const char* script_descriptor_variable = "ZARN_KEYS_FD";

constexpr int exit_bad_script = 2;
constexpr int exit_script_ran_out = 3;

// A program that keeps asking whether a key is waiting after the script has
// ended is waiting for a key that will never come (a scrolling message polls
// this way); after this many answers in a row it is ended as at a key wait.
constexpr int polls_after_end = 1000;

std::string error_text(int error) { return std::strerror(error); }

// The descriptor named by ZARN_KEYS_FD, when it is open on the file `path`.
// A program started by hand may carry a stale number that some other file
// now has.
std::optional<int> inherited_script(const std::string& path) {
    const char* text = std::getenv(script_descriptor_variable);
    if (text == nullptr || path.empty()) return std::nullopt;
    const std::string_view digits(text);
    int fd = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (error != std::errc() || end != digits.data() + digits.size() || fd < 0) {
        return std::nullopt;
    }
    if (::fcntl(fd, F_GETFD) == -1) return std::nullopt;
    struct stat open_file {};
    struct stat named_file {};
    if (::fstat(fd, &open_file) != 0 || ::stat(path.c_str(), &named_file) != 0) {
        return std::nullopt;
    }
    if (open_file.st_dev != named_file.st_dev || open_file.st_ino != named_file.st_ino) {
        return std::nullopt;
    }
    return fd;
}

// Writes all of `text`; false on a failure.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The transcript, opened to be appended to (made when missing); -1 with
// errno on a failure.
int open_transcript(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

// A line of the transcript that is not a screen.
std::string note_line(std::string_view message) { return "*** " + std::string(message) + "\n"; }

// One byte at `offset`, or script_end past the end or on a failure.
int byte_at(int fd, off_t offset) {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t count = ::pread(fd, &byte, 1, offset);
        if (count == 1) return byte;
        if (count < 0 && errno == EINTR) continue;
        return script_end;
    }
}

// A row of the screen as UTF-8, without the blanks at its end.
std::string row_text(std::span<const std::uint8_t> screen, int row) {
    std::string bytes;
    bytes.reserve(bios::screen_columns);
    for (int column = 0; column < bios::screen_columns; ++column) {
        bytes += static_cast<char>(
            screen[static_cast<std::size_t>(row * bios::screen_columns + column) * 2]);
    }
    std::string text = cp437_to_utf8(bytes);
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

KeyToken error_token(std::string problem) {
    KeyToken token;
    token.kind = KeyToken::Kind::error;
    token.problem = std::move(problem);
    return token;
}

class HeadlessPresenter final : public Presenter {
public:
    HeadlessPresenter();
    ~HeadlessPresenter() override;
    HeadlessPresenter(const HeadlessPresenter&) = delete;
    HeadlessPresenter& operator=(const HeadlessPresenter&) = delete;

    // The transcript is written at key waits, where the screen is complete.
    void show() override {}
    int read_key(const std::function<void()>& idle) override;
    bool key_waiting() override;
    void delay_ms(int) override {}
    void beep() override { append(note_line("beep")); }
    // A setting MONOCHROME=1 decides before this is asked (video.h).
    bool has_colours() const override { return true; }
    void release() override {}
    void resume() override {}
    void wait_at_end() override;

private:
    // The script's next token, taken (the shared offset moves past it) or
    // only looked at. An error's problem tells where in the script it lies.
    KeyToken next_token(bool take);
    std::string located(const std::string& problem, off_t offset) const;
    void append(std::string_view text);
    // A block of the screen, headed by the program's name and `note`: which
    // of its key waits this is, unless given.
    void append_screen(std::string_view note = {});
    // Notes in the transcript and on standard error why the script gives no
    // key: it ran out, or it is bad.
    void tell_no_key(const KeyToken& token);
    [[noreturn]] void end_on(const KeyToken& token);
    [[noreturn]] void end(int exit_code, const std::string& message);

    std::string script_path_;
    int script_fd_ = -1;
    bool owns_script_ = false;    // opened here, not inherited
    std::string script_problem_;  // why there is no script, told once a key is asked for

    std::string transcript_path_;
    int transcript_fd_ = -1;

    int keys_read_ = 0;
    int polls_at_end_ = 0;
};

HeadlessPresenter::HeadlessPresenter()
    : script_path_(settings().get("KEYS")), transcript_path_(settings().get("TRANSCRIPT")) {
    // The script is opened now rather than at the first key, so that a child
    // started before then still reads on from this program's place.
    if (const auto inherited = inherited_script(script_path_)) {
        script_fd_ = *inherited;
        return;
    }
    if (script_path_.empty()) {
        script_problem_ = "no key script: the setting KEYS names none";
        return;
    }
    // Without O_CLOEXEC: the programs this one starts read through it too.
    const int fd = ::open(script_path_.c_str(), O_RDONLY);
    if (fd < 0) {
        script_problem_ = "cannot open the key script " + script_path_ + ": " + error_text(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Looking at a key without taking it reads at an offset.
        ::close(fd);
        script_problem_ = "the key script " + script_path_ + " is not a regular file";
        return;
    }
    script_fd_ = fd;
    owns_script_ = true;
    ::setenv(script_descriptor_variable, std::to_string(fd).c_str(), 1);
}

HeadlessPresenter::~HeadlessPresenter() {
    if (transcript_fd_ >= 0) ::close(transcript_fd_);
    if (!owns_script_) return;
    const char* shared = std::getenv(script_descriptor_variable);
    if (shared != nullptr && std::to_string(script_fd_) == shared) {
        ::unsetenv(script_descriptor_variable);
    }
    ::close(script_fd_);
}

int HeadlessPresenter::read_key(const std::function<void()>& idle) {
    // The idle hook draws (the clock, say) before the screen is recorded.
    if (idle) idle();
    append_screen();
    const KeyToken token = next_token(true);
    if (token.kind != KeyToken::Kind::key) end_on(token);
    ++keys_read_;
    polls_at_end_ = 0;
    return token.code;
}

void HeadlessPresenter::wait_at_end() {
    append_screen("end");
    const KeyToken token = next_token(true);
    // The program ends with its own code all the same.
    if (token.kind != KeyToken::Kind::key) tell_no_key(token);
}

bool HeadlessPresenter::key_waiting() {
    const KeyToken token = next_token(false);
    // A bad script is reported by the read that follows.
    if (token.kind != KeyToken::Kind::end) return true;
    if (++polls_at_end_ >= polls_after_end) {
        append_screen();
        end_on(token);
    }
    return false;
}

KeyToken HeadlessPresenter::next_token(bool take) {
    if (script_fd_ < 0) return error_token(script_problem_);
    const off_t offset = ::lseek(script_fd_, 0, SEEK_CUR);
    if (offset < 0) {
        return error_token("cannot read the key script " + script_path_ + ": " + error_text(errno));
    }
    const int previous = offset == 0 ? script_end : byte_at(script_fd_, offset - 1);
    int read_error = 0;
    off_t peek_at = offset;
    KeyToken token = next_key_token(
        [&] {
            if (!take) return byte_at(script_fd_, peek_at++);
            // One byte per read: the next program to read must find the
            // offset right after this token.
            unsigned char byte = 0;
            for (;;) {
                const ssize_t count = ::read(script_fd_, &byte, 1);
                if (count == 1) return static_cast<int>(byte);
                if (count < 0 && errno == EINTR) continue;
                if (count < 0) read_error = errno;
                return script_end;
            }
        },
        previous);
    if (read_error != 0) {
        return error_token("cannot read the key script " + script_path_ + ": " +
                           error_text(read_error));
    }
    if (token.kind == KeyToken::Kind::error) {
        token.problem = located(token.problem, offset + static_cast<off_t>(token.skipped));
    }
    return token;
}

// "key script X: <problem> at line L, column C" for a token at `offset`.
std::string HeadlessPresenter::located(const std::string& problem, off_t offset) const {
    std::string before;
    char buffer[4096];
    while (static_cast<off_t>(before.size()) < offset) {
        const off_t at = static_cast<off_t>(before.size());
        const std::size_t wanted = std::min<std::size_t>(sizeof buffer, offset - at);
        const ssize_t count = ::pread(script_fd_, buffer, wanted, at);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        before.append(buffer, static_cast<std::size_t>(count));
    }
    const ScriptPosition position = position_after(before);
    return "key script " + script_path_ + ": " + problem + " at line " +
           std::to_string(position.line) + ", column " + std::to_string(position.column);
}

void HeadlessPresenter::append(std::string_view text) {
    if (transcript_path_.empty()) return;
    if (transcript_fd_ < 0) transcript_fd_ = open_transcript(transcript_path_);
    if (transcript_fd_ < 0 || !write_all(transcript_fd_, text)) {
        const std::string problem =
            "cannot write the transcript " + transcript_path_ + ": " + error_text(errno);
        transcript_path_.clear();  // so that ending does not try again
        end(exit_bad_script, problem);
    }
}

void HeadlessPresenter::append_screen(std::string_view note) {
    if (transcript_path_.empty()) return;
    const bios::VideoState& video = bios::video();
    std::string block = "--- ";
    block += program_invocation_short_name;
    block += " (";
    block += note.empty() ? "key " + std::to_string(keys_read_ + 1) : std::string(note);
    block += ")\n";
    const auto screen = video.screen();
    for (int row = 0; row < bios::screen_rows; ++row) {
        block += row_text(screen, row);
        block += '\n';
    }
    if (video.cursor_visible()) {
        block += "cursor: row " + std::to_string(video.cursor_row() + 1) + ", column " +
                 std::to_string(video.cursor_column() + 1) + "\n";
    }
    append(block);
}

std::string no_key_message(const KeyToken& token) {
    return token.kind == KeyToken::Kind::end ? "the key script ran out" : token.problem;
}

void HeadlessPresenter::tell_no_key(const KeyToken& token) {
    const std::string message = no_key_message(token);
    append(note_line(message));
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
}

void HeadlessPresenter::end_on(const KeyToken& token) {
    tell_no_key(token);
    std::exit(token.kind == KeyToken::Kind::end ? exit_script_ran_out : exit_bad_script);
}

void HeadlessPresenter::end(int exit_code, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    // std::exit, so that what was registered to run at the end still runs.
    std::exit(exit_code);
}

}  // namespace

std::unique_ptr<Presenter> make_headless_presenter() {
    return std::make_unique<HeadlessPresenter>();
}

void append_transcript_note(std::string_view message) {
    const std::string path = settings().get("TRANSCRIPT");
    if (path.empty()) return;
    const int fd = open_transcript(path);
    if (fd < 0) return;
    // A transcript that cannot be written loses the note alone: the caller
    // tells the message on standard error as well.
    write_all(fd, note_line(message));
    ::close(fd);
}

}  // namespace zarn::platform
