// second_start: in the hold journeys, an outside program that the running
// system starts (linked in under the name of one), from which the test makes
// a second start of the suite on the same installation while the first run
// goes on, as from another terminal. It is given no hold, so the second
// start stands where one from another terminal stands.
//
// SECOND_START names the program of the system directory and its words,
// separated by blanks ("kestrane S1.OKU"). It is started in the system
// directory with this program's environment, and waited for; then the file
// that SECOND_START_OUT names gets
//
//   exit <its exit code>
//   parent <this program's parent, the running shell>
//   grandparent <the shell's parent>
//   output <line>       each line of its standard output and error
//   changed <name>      each entry below the system directory that it made,
//                       changed or removed
//
// With SECOND_START=kill-parent it kills its parent with SIGKILL instead.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int cannot_report = 99;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> result;
    for (std::string word; words >> word;) result.push_back(word);
    return result;
}

// Every entry below `folder`: its kind, mode, time of change and contents
// (a link's target).
std::map<std::string, std::string> state_of(const fs::path& folder) {
    std::map<std::string, std::string> state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        std::string look = std::to_string(info.st_mode) + " " +
                           std::to_string(info.st_mtim.tv_sec) + "." +
                           std::to_string(info.st_mtim.tv_nsec) + " ";
        if (S_ISREG(info.st_mode)) look += read_file(entry.path());
        if (S_ISLNK(info.st_mode)) look += fs::read_symlink(entry.path()).string();
        state[fs::relative(entry.path(), folder).string()] = look;
    }
    return state;
}

// The parent of process `pid`, from /proc: the fourth field of its stat
// line, after the name in parentheses.
std::string parent_of(pid_t pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string state, parent;
    fields >> state >> parent;
    return parent;
}

// Starts the words in `folder` with the output in `output`; its exit code,
// or -1 when it did not start.
int run(std::vector<std::string> words, const fs::path& folder, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string program = (folder / words.front()).string();
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main() {
    const std::string command = variable("SECOND_START");
    if (command == "kill-parent") return ::kill(::getppid(), SIGKILL) == 0 ? 0 : cannot_report;
    const std::string report_path = variable("SECOND_START_OUT");
    const std::vector<std::string> words = words_of(command);
    if (report_path.empty() || words.empty()) return cannot_report;

    const fs::path system_dir = variable("ZARN_SYSTEM_DIR");
    const std::string output_path = report_path + ".output";
    const auto before = state_of(system_dir);
    const int exit_code = run(words, system_dir, output_path);
    const auto after = state_of(system_dir);

    std::ofstream report(report_path, std::ios::binary | std::ios::trunc);
    report << "exit " << exit_code << '\n';
    report << "parent " << ::getppid() << '\n';
    report << "grandparent " << parent_of(::getppid()) << '\n';
    std::istringstream output(read_file(output_path));
    for (std::string line; std::getline(output, line);) report << "output " << line << '\n';
    for (const auto& [name, look] : before) {
        const auto now = after.find(name);
        if (now == after.end() || now->second != look) report << "changed " << name << '\n';
    }
    for (const auto& [name, look] : after) {
        if (!before.contains(name)) report << "changed " << name << '\n';
    }
    report.close();
    return report ? 0 : cannot_report;
}
