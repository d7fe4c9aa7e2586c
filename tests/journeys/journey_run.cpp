#include "tests/journeys/journey_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace zarn::testing {

namespace {

constexpr int rows_per_screen = 25;
constexpr std::size_t screen_width = 80;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The characters of a UTF-8 text: the bytes that do not continue another.
std::size_t characters_in(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::string Screen::row(int r) const {
    std::string text = rows.at(static_cast<std::size_t>(r - 1));
    const std::size_t shown = characters_in(text);
    if (shown < screen_width) text.append(screen_width - shown, ' ');
    return text;
}

StartJourney::StartJourney() {
    std::filesystem::copy_file(ZARN_DATA_DIR "/MenuHelp.txt", system_.host("ZARN/MenuHelp.txt"));
    link_program(ZARN_SHELL_PATH, "zarn");
    link_program(ZARN_START_COMMAND_PATH, "Z");
}

void StartJourney::link_program(const std::string& program, std::string_view name) const {
    const std::string link = system_.host("ZARN/" + std::string(name));
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(program, link);
}

void StartJourney::replace_shell_by_probe() const { link_program(START_PROBE_PATH, "zarn"); }

Ended StartJourney::run(std::string_view name, std::string_view script) {
    system_.write_file("keys.txt", script);
    const std::string program = system_.host("ZARN/" + std::string(name));
    const std::string out_path = system_.host("out.txt");
    const std::string err_path = system_.host("err.txt");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, system_.system_dir().c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string argv0 = program;
    char* argv[] = {argv0.data(), nullptr};
    pid_t child = 0;
    Ended ended;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(error);
        return ended;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ended.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ended.out = system_.read_file("out.txt");
    ended.err = system_.read_file("err.txt");
    return ended;
}

std::vector<Screen> StartJourney::screens() const {
    const std::vector<std::string> lines = lines_of(system_.read_file("transcript.txt"));
    std::vector<Screen> result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("--- ")) continue;
        Screen screen;
        screen.program = lines[i].substr(4, lines[i].find(" (key") - 4);
        for (int row = 1; row <= rows_per_screen && i + row < lines.size(); ++row) {
            screen.rows.push_back(lines[i + static_cast<std::size_t>(row)]);
        }
        result.push_back(std::move(screen));
    }
    return result;
}

int StartJourney::beeps() const {
    int count = 0;
    for (const std::string& line : lines_of(system_.read_file("transcript.txt"))) {
        if (line == "*** beep") ++count;
    }
    return count;
}

std::vector<std::string> StartJourney::starts() const {
    return lines_of(system_.read_file("ZARN/STARTS.TXT"));
}

}  // namespace zarn::testing
