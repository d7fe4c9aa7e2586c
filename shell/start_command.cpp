// Z, the start command: runs the menu shell in the system directory (the
// folder that holds Z, wherever it is started from, unless ZARN_SYSTEM_DIR
// names another) and, when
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
//
// Z holds the system directory for its whole run (system_hold.h) and hands
// the hold to the shell; the batch's programs, which are not the suite's,
// run under it without being given it. While another run holds the
// directory, Z is refused before it starts anything.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_codes.h"
#include "platform/dos_exec.h"
#include "platform/dos_file.h"
#include "platform/presenter.h"
#include "platform/settings.h"
#include "platform/system_hold.h"

namespace {

namespace dos = zarn::dos;
namespace fs = std::filesystem;

constexpr std::string_view system_directory = "C:\\ZARN";
constexpr std::string_view shell_program = "ZARN.EXE";
constexpr std::string_view batch_file = "ZSTART.BAT";
constexpr std::string_view bad_command = "Bad command or file name\n";
constexpr std::string_view clear_terminal = "\x1b[H\x1b[2J";
constexpr std::string_view system_dir_variable = "ZARN_SYSTEM_DIR";
// Links followed from the path Z was started by, at the most.
constexpr int longest_link_chain = 40;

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

// The path Z was started by: its first argument when that names a path,
// else the first executable of that name on PATH, as a login shell found it.
std::optional<fs::path> started_path(const char* first_argument) {
    const std::string name = first_argument != nullptr ? first_argument : "";
    if (name.empty()) return std::nullopt;
    std::error_code error;
    if (name.find('/') != std::string::npos) return fs::absolute(name, error);
    const char* search = std::getenv("PATH");
    std::string_view folders = search != nullptr ? search : "";
    while (true) {
        const std::size_t colon = folders.find(':');
        // An empty entry is the current folder.
        const fs::path folder(folders.substr(0, colon).empty() ? "." : folders.substr(0, colon));
        const fs::path candidate = folder / name;
        if (::access(candidate.c_str(), X_OK) == 0) return fs::absolute(candidate, error);
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

// The folders that may hold Z, most likely first: that of the path it was
// started by, then that of each link on the way from there to its file (a
// link in a folder of PATH may lead into the system directory, which may in
// turn link its programs from elsewhere), then that of the file itself.
std::vector<fs::path> folders_that_may_hold_z(const char* first_argument) {
    std::vector<fs::path> folders;
    if (std::optional<fs::path> at = started_path(first_argument)) {
        for (int links = 0; links < longest_link_chain; ++links) {
            folders.push_back(at->parent_path().lexically_normal());
            std::error_code error;
            if (!fs::is_symlink(*at, error)) break;
            const fs::path target = fs::read_symlink(*at, error);
            if (error) break;
            *at = target.is_absolute() ? target : at->parent_path() / target;
        }
    }
    std::error_code error;
    const fs::path running = fs::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(running.parent_path());
    return folders;
}

// Z's own system directory: the first of those folders that holds the
// shell, or the first of all when none does (the shell's start then fails
// as it would anywhere).
std::optional<std::string> own_system_directory(const char* first_argument) {
    const std::vector<fs::path> folders = folders_that_may_hold_z(first_argument);
    for (const fs::path& folder : folders) {
        std::string shell;
        if (dos::find_program_file(folder.string(), shell_program, shell) == dos::code::success) {
            return folder.string();
        }
    }
    if (folders.empty()) return std::nullopt;
    return folders.front().string();
}

}  // namespace

int main(int /*argc*/, char** argv) {
    // Before the settings are read: they live in the system directory.
    if (const char* named = std::getenv(system_dir_variable.data());
        named == nullptr || *named == '\0') {
        if (const std::optional<std::string> own = own_system_directory(argv[0])) {
            ::setenv(system_dir_variable.data(), own->c_str(), 1);
        }
    }
    // For the whole run, the batch's lines included; the shell works under it.
    zarn::platform::hold_system_directory();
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
        if (const int started =
                dos::start_program(shell_program, {}, exit_code, dos::ChildHold::shared);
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
