#include "platform/dos_exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/dos_codes.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/host_io.h"
#include "platform/settings.h"
#include "platform/system_hold.h"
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

// What a directory entry is as a program to start. The installation links
// the suite's programs into the system directory, so a link counts as what
// it leads to.
enum class EntryKind { program, not_executable, not_a_file, missing };

EntryKind entry_kind(const std::string& host_path) {
    struct stat info {};
    if (platform::host_io().stat(host_path, info) != 0) return EntryKind::missing;
    if (S_ISLNK(info.st_mode) && ::stat(host_path.c_str(), &info) != 0) return EntryKind::missing;
    if (!S_ISREG(info.st_mode)) return EntryKind::not_a_file;
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return EntryKind::not_executable;
    return EntryKind::program;
}

// The host names that may stand for `dos_name` in a directory: the exact
// spelling first, then the listed names that match it case-insensitively,
// in sorted order so that every run makes the same choice.
std::vector<std::string> spellings_of(const std::vector<std::string>& sorted_names,
                                      std::string_view dos_name) {
    std::vector<std::string> spellings = {std::string(dos_name)};
    const std::string wanted = dos_upper(dos_name);
    for (const std::string& name : sorted_names) {
        if (name != dos_name && dos_upper(name) == wanted) spellings.push_back(name);
    }
    return spellings;
}

// The host path of the program a DOS path names, looked for in its own
// directory only.
int find_program(std::string_view program, std::string& host_path) {
    HostLocation location;
    const int result = drives().locate(program, location);
    if (result != code::success) return result;
    // A drive's root or a mount point is a directory.
    if (location.is_mount_root || location.dos.components.empty()) return code::access_denied;
    return find_program_file(location.parent_host_path, location.dos.components.back(), host_path);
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

// The hold's number is given only with the hold itself, so that a child
// never inherits a number that names another file in it.
std::vector<std::string> child_environment(std::optional<int> hold) {
    const std::string hold_assignment = std::string(platform::system_hold_variable) + "=";
    std::vector<std::string> assignments;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view assignment(*entry);
        if (!assignment.starts_with(system_dir_assignment) &&
            !assignment.starts_with(hold_assignment)) {
            assignments.emplace_back(*entry);
        }
    }
    assignments.push_back(std::string(system_dir_assignment) + platform::system_directory());
    if (hold) assignments.push_back(hold_assignment + std::to_string(*hold));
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

// The spawn's file actions: the change to the child's directory and, when
// the child shares the hold of the system directory, its descriptor kept
// open (a dup2 onto itself clears its close-on-exec in the child alone).
// Every other inheritable descriptor stays open in the child (the key
// script, the shared record).
class SpawnActions {
public:
    SpawnActions(const std::string& host_directory, std::optional<int> hold) {
        error_ = ::posix_spawn_file_actions_init(&actions_);
        if (error_ != 0) return;
        initialised_ = true;
        error_ = ::posix_spawn_file_actions_addchdir_np(&actions_, host_directory.c_str());
        if (error_ == 0 && hold) {
            error_ = ::posix_spawn_file_actions_adddup2(&actions_, *hold, *hold);
        }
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

// The signals that the terminal's keys send to every process in its
// foreground: interrupt (Ctrl+C), quit (Ctrl+backslash) and suspend (Ctrl+Z).
constexpr std::array<int, 3> keyboard_signals = {SIGINT, SIGQUIT, SIGTSTP};

// While the child has the terminal, its keys reach this process too. As
// system(3) does, the parent ignores them until the child has ended, so that
// Ctrl+C ends (or is handled by) the child alone and the parent goes on.
class KeyboardSignalsIgnored {
public:
    KeyboardSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (std::size_t i = 0; i < keyboard_signals.size(); ++i) {
            ::sigaction(keyboard_signals[i], &ignore, &previous_[i]);
        }
    }
    ~KeyboardSignalsIgnored() {
        for (std::size_t i = 0; i < keyboard_signals.size(); ++i) {
            ::sigaction(keyboard_signals[i], &previous_[i], nullptr);
        }
    }
    KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
    KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

private:
    std::array<struct sigaction, keyboard_signals.size()> previous_{};
};

// The spawn's attributes: the child starts with the default handling of the
// keyboard's signals, whatever the parent does with them meanwhile.
class SpawnAttributes {
public:
    SpawnAttributes() {
        error_ = ::posix_spawnattr_init(&attributes_);
        if (error_ != 0) return;
        initialised_ = true;
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal_number : keyboard_signals) sigaddset(&defaults, signal_number);
        error_ = ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        if (error_ == 0) error_ = ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() {
        if (initialised_) ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    int error() const { return error_; }
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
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

// Stopped for reading or writing the terminal from the background: the job
// control that put the system there continues it when it is brought back.
bool stopped_for_terminal_access(int stop_signal) {
    return stop_signal == SIGTTIN || stop_signal == SIGTTOU;
}

// Waits for the child to end: 0 and its exit code, or an errno value. A
// child that stops otherwise (Ctrl+Z, or a stop signal it sends itself) is
// continued at once: the parent ignores the suspend key, so no job control
// above it sees a stopped job to continue, and the parent would wait for
// ever.
int wait_for(pid_t child, int& exit_code) {
    int status = 0;
    for (;;) {
        if (::waitpid(child, &status, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (!WIFSTOPPED(status)) break;
        if (!stopped_for_terminal_access(WSTOPSIG(status))) ::kill(child, SIGCONT);
    }
    exit_code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return 0;
}

}  // namespace

int find_program_file(const std::string& host_directory, std::string_view name,
                      std::string& host_path) {
    std::vector<std::string> names;
    // Unlisted, the exact spellings can still be tried.
    if (platform::host_io().list_directory({host_directory, std::string()}, names) != 0)
        names.clear();
    std::sort(names.begin(), names.end());
    std::vector<std::string> spellings = spellings_of(names, name);
    if (const auto base = base_of_program_name(name)) {
        const std::vector<std::string> bare = spellings_of(names, *base);
        spellings.insert(spellings.end(), bare.begin(), bare.end());
    }

    int failure = code::file_not_found;
    for (const std::string& spelling : spellings) {
        const std::string path = (std::filesystem::path(host_directory) / spelling).string();
        switch (entry_kind(path)) {
            case EntryKind::program:
                host_path = path;
                return code::success;
            case EntryKind::not_executable:
                failure = code::access_denied;
                break;
            case EntryKind::not_a_file:
            case EntryKind::missing:
                break;
        }
    }
    return failure;
}

int start_program(std::string_view program, const std::vector<std::string>& arguments,
                  int& exit_code, ChildHold hold) {
    std::string host_path;
    int result = find_program(program, host_path);
    if (result != code::success) return result;
    std::string host_directory;
    result = child_directory(host_directory);
    if (result != code::success) return result;

    std::vector<std::string> argv_words;
    argv_words.reserve(arguments.size() + 1);
    argv_words.push_back(host_path);
    argv_words.insert(argv_words.end(), arguments.begin(), arguments.end());
    const std::optional<int> shared_hold =
        hold == ChildHold::shared ? platform::held_descriptor() : std::nullopt;
    std::vector<std::string> environment = child_environment(shared_hold);
    const std::vector<char*> argv = pointers_into(argv_words);
    const std::vector<char*> envp = pointers_into(environment);

    const SpawnActions actions(host_directory, shared_hold);
    if (actions.error() != 0) return code_from_errno(actions.error());
    const SpawnAttributes attributes;
    if (attributes.error() != 0) return code_from_errno(attributes.error());

    int child_exit_code = 0;
    int error = 0;
    {
        // Restored only after the terminal is taken back, when its keys no
        // longer send signals.
        const KeyboardSignalsIgnored ignored;
        const TerminalLoan loan;
        pid_t child = 0;
        error = ::posix_spawn(&child, host_path.c_str(), actions.get(), attributes.get(),
                              argv.data(), envp.data());
        if (error == 0) error = wait_for(child, child_exit_code);
    }
    if (error != 0) return code_from_errno(error);
    exit_code = child_exit_code;
    return code::success;
}

}  // namespace zarn::dos
