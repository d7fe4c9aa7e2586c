#include "platform/dos_exec.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/dos_codes.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/host_io.h"
#include "platform/settings.h"
#include "platform/terminal_handover.h"

namespace zarn::dos {

namespace {

// A child may run in another directory than the parent, so it is told where
// the system directory is rather than left to find it from its own.
constexpr std::string_view system_dir_assignment = "ZARN_SYSTEM_DIR=";

// "SETUP" for "SETUP.EXE" or "Setup.com": the host's executables have no
// extension. None for other names.
std::optional<std::string> base_of_program_name(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string extension = dos_upper(name.substr(dot + 1));
    if (extension != "EXE" && extension != "COM") return std::nullopt;
    return std::string(name.substr(0, dot));
}

// The host path of the program a DOS path names, looked for in its own
// directory only.
int find_program(std::string_view program, std::string& host_path) {
    HostLocation location;
    const int result = drives().locate(program, location);
    if (result != code::success) return result;
    // A drive's root or a mount point is a directory.
    if (location.is_mount_root || location.dos.components.empty()) return code::access_denied;
    const std::string& name = location.dos.components.back();

    constexpr auto links = Drives::Links::follow;
    std::optional<std::string> host_name =
        Drives::find_host_name(location.parent_host_path, name, links);
    if (!host_name) {
        if (const auto base = base_of_program_name(name)) {
            host_name = Drives::find_host_name(location.parent_host_path, *base, links);
        }
    }
    if (!host_name) return code::file_not_found;
    host_path = (std::filesystem::path(location.parent_host_path) / *host_name).string();
    return code::success;
}

// 0 when the entry is a regular file (or a link to one) that someone may
// execute; DOS refuses directories and the rest with "access denied".
int check_executable(const std::string& host_path) {
    struct stat info {};
    if (platform::host_io().stat(host_path, info) != 0) return code_from_errno(errno);
    if (S_ISLNK(info.st_mode) && ::stat(host_path.c_str(), &info) != 0) {
        return code_from_errno(errno);
    }
    if (!S_ISREG(info.st_mode)) return code::access_denied;
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return code::access_denied;
    return code::success;
}

// The host directory of the current DOS directory, where the child runs.
int child_directory(std::string& host_directory) {
    std::string dos_directory;
    int result = drives().get_current_directory(0, dos_directory);
    if (result != code::success) return result;
    HostLocation location;
    result = drives().locate_directory(dos_directory, location);
    if (result != code::success) return result;
    host_directory = location.host_path;
    return code::success;
}

std::vector<std::string> child_environment() {
    std::vector<std::string> assignments;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with(system_dir_assignment)) {
            assignments.emplace_back(*entry);
        }
    }
    assignments.push_back(std::string(system_dir_assignment) + platform::system_directory());
    return assignments;
}

// The null-terminated pointer array that posix_spawn takes; it points into
// `words`, which must outlive it.
std::vector<char*> pointers_into(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The spawn's file actions: only the change to the child's directory. Every
// inheritable descriptor stays open in the child (the key script, the shared
// record).
class SpawnActions {
public:
    explicit SpawnActions(const std::string& host_directory) {
        error_ = ::posix_spawn_file_actions_init(&actions_);
        if (error_ != 0) return;
        initialised_ = true;
        error_ = ::posix_spawn_file_actions_addchdir_np(&actions_, host_directory.c_str());
    }
    ~SpawnActions() {
        if (initialised_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    int error() const { return error_; }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool initialised_ = false;
    int error_ = 0;
};

// The terminal belongs to the child from construction to destruction, so it
// is taken back whichever way the start ends.
class TerminalLoan {
public:
    TerminalLoan() { platform::release_terminal(); }
    ~TerminalLoan() { platform::resume_terminal(); }
    TerminalLoan(const TerminalLoan&) = delete;
    TerminalLoan& operator=(const TerminalLoan&) = delete;
};

// Waits for the child to end: 0 and its exit code, or an errno value.
int wait_for(pid_t child, int& exit_code) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return errno;
    }
    exit_code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return 0;
}

}  // namespace

int start_program(std::string_view program, const std::vector<std::string>& arguments,
                  int& exit_code) {
    std::string host_path;
    int result = find_program(program, host_path);
    if (result != code::success) return result;
    result = check_executable(host_path);
    if (result != code::success) return result;
    std::string host_directory;
    result = child_directory(host_directory);
    if (result != code::success) return result;

    std::vector<std::string> argv_words;
    argv_words.reserve(arguments.size() + 1);
    argv_words.push_back(host_path);
    argv_words.insert(argv_words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = child_environment();
    const std::vector<char*> argv = pointers_into(argv_words);
    const std::vector<char*> envp = pointers_into(environment);

    const SpawnActions actions(host_directory);
    if (actions.error() != 0) return code_from_errno(actions.error());

    int child_exit_code = 0;
    int error = 0;
    {
        const TerminalLoan loan;
        pid_t child = 0;
        error = ::posix_spawn(&child, host_path.c_str(), actions.get(), nullptr, argv.data(),
                              envp.data());
        if (error == 0) error = wait_for(child, child_exit_code);
    }
    if (error != 0) return code_from_errno(error);
    exit_code = child_exit_code;
    return code::success;
}

}  // namespace zarn::dos
