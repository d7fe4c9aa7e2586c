// Z, the start command: runs the menu shell in the system directory and, when
// the shell has ended with exit code 0, the batch file "ZSTART.BAT" that it
// left there, as the DOS command interpreter ran it. The shell writes three
// forms of that file, and only their lines are carried out:
//
//   @ECHO OFF      nothing (no command is echoed anyway)
//   CLS            clears the terminal
//   Z              starts the whole system again
//   QUORVEL        the monthly visitation report program, no arguments
//   FORMAT A:      the formatter, for drive A or B
//
// A program is started by its name from the system directory, its arguments
// as words, never through a shell; one that cannot be started is reported as
// the interpreter did, and the file goes on. Any other line ends the batch
// with a message. The exit code is the shell's when it did not end with 0,
// the start's DOS code when the shell could not be started at all, else 0.

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_codes.h"
#include "platform/dos_exec.h"
#include "platform/dos_file.h"
#include "platform/presenter.h"
#include "platform/settings.h"

namespace {

namespace dos = zarn::dos;

constexpr std::string_view system_directory = "C:\\ZARN";
constexpr std::string_view shell_program = "ZARN.EXE";
constexpr std::string_view batch_file = "ZSTART.BAT";
constexpr std::string_view bad_command = "Bad command or file name\n";
constexpr std::string_view clear_terminal = "\x1b[H\x1b[2J";

enum class BatchEnd { done, start_again };

enum class LineKind { nothing, clear_screen, start_again, program, refused };

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        words.emplace_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// What a line asks for, judged on its words in upper case (the interpreter
// took commands in any case).
LineKind kind_of(const std::vector<std::string>& words) {
    std::vector<std::string> shape;
    for (const std::string& word : words) shape.push_back(upper(word));
    using Shape = std::vector<std::string>;
    if (shape.empty() || shape == Shape{"@ECHO", "OFF"}) return LineKind::nothing;
    if (shape == Shape{"CLS"}) return LineKind::clear_screen;
    if (shape == Shape{"Z"}) return LineKind::start_again;
    if (shape == Shape{"QUORVEL"}) return LineKind::program;
    if (shape == Shape{"FORMAT", "A:"} || shape == Shape{"FORMAT", "B:"}) {
        return LineKind::program;
    }
    return LineKind::refused;
}

bool headless() { return zarn::platform::settings().get("SCREEN") == "headless"; }

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void clear_screen() {
    if (!headless() && ::isatty(STDOUT_FILENO) == 1) say(clear_terminal);
}

void run_program(const std::vector<std::string>& words) {
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    int exit_code = 0;
    if (dos::start_program(words.front(), arguments, exit_code) != dos::code::success) {
        say(bad_command);
    }
}

// The batch file's text; none when it cannot be opened or read.
std::optional<std::string> read_batch() {
    dos::DosFile file;
    if (dos::open_file(batch_file, dos::OpenMode::read, file) != dos::code::success) {
        return std::nullopt;
    }
    std::string contents;
    if (dos::read_rest(file, contents) != dos::code::success) return std::nullopt;
    return contents;
}

BatchEnd run_batch() {
    const std::optional<std::string> contents = read_batch();
    if (!contents) {
        say(bad_command);
        return BatchEnd::done;
    }
    std::size_t start = 0;
    for (int number = 1; start < contents->size(); ++number) {
        std::size_t end = contents->find('\n', start);
        if (end == std::string::npos) end = contents->size();
        std::string_view line(contents->data() + start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        start = end + 1;

        const std::vector<std::string> words = words_of(line);
        switch (kind_of(words)) {
            case LineKind::nothing:
                break;
            case LineKind::clear_screen:
                clear_screen();
                break;
            case LineKind::start_again:
                // As in the interpreter, a batch that names another batch
                // file hands over to it and does not come back.
                return BatchEnd::start_again;
            case LineKind::program:
                run_program(words);
                break;
            case LineKind::refused:
                std::fprintf(stderr, "Z: line %d of %s is not a line the system writes: %.*s\n",
                             number, std::string(batch_file).c_str(), static_cast<int>(line.size()),
                             line.data());
                return BatchEnd::done;
        }
    }
    return BatchEnd::done;
}

}  // namespace

int main() {
    // Headless, one key script drives every run of the shell in turn: opened
    // here, it is read on from where the last run stopped.
    if (headless()) zarn::platform::presenter();
    if (const int changed = dos::change_directory(system_directory);
        changed != dos::code::success) {
        std::fprintf(stderr, "Z: the system directory cannot be reached (DOS error %d)\n", changed);
        return changed;
    }
    for (;;) {
        int exit_code = 0;
        if (const int started = dos::start_program(shell_program, {}, exit_code);
            started != dos::code::success) {
            say(bad_command);
            return started;
        }
        // The batch runs only after a clean end, so a shell that fails at its
        // start cannot loop through the batch's last line.
        if (exit_code != 0) return exit_code;
        if (run_batch() == BatchEnd::done) return 0;
    }
}
