#include "platform/system_hold.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/headless_presenter.h"
#include "platform/settings.h"

// The hold file is no DOS file of the programs: it is reached with plain
// system calls, not through the host seam that tests make fail.

namespace zarn::platform {

namespace {

// The descriptor of this run's hold; -1 until taken.
int run_hold = -1;

std::string hold_file_path(const std::string& system_dir) {
    std::string path = system_dir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(system_hold_file);
}

// The hold file, made when missing (as readable and writable as the umask
// lets the suite's files be, so that every user of a shared installation
// can lock it). Without write access to it, it is opened for reading, which
// is enough for flock on a local file system. Never through a final link;
// O_NONBLOCK so that a FIFO put there cannot stop the start.
int open_hold_file(const std::string& path) {
    constexpr int common_flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | common_flags, 0666);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    return ::open(path.c_str(), O_RDONLY | common_flags);
}

// The descriptor that ZARN_SYSTEM_HOLD names, when it is open on the file
// at `path`. A program started by hand may carry a stale number that some
// other file now has, or a forged one.
std::optional<int> inherited_descriptor(const std::string& path) {
    const char* text = std::getenv(system_hold_variable.data());
    if (text == nullptr) return std::nullopt;
    const std::string_view digits(text);
    int fd = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (error != std::errc() || end != digits.data() + digits.size() || fd < 0) {
        return std::nullopt;
    }
    struct stat open_file {};
    struct stat named_file {};
    if (::fstat(fd, &open_file) != 0 || ::lstat(path.c_str(), &named_file) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(named_file.st_mode) || open_file.st_dev != named_file.st_dev ||
        open_file.st_ino != named_file.st_ino) {
        return std::nullopt;
    }
    return fd;
}

// The process that holds the flock on the file open on `fd`, from the
// kernel's lock table, whose lines read
//   "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10952801 0 EOF"
// (a waiter's with "->" after the number). None when the table cannot be
// read or does not show the file (a pid of another namespace, say).
std::optional<pid_t> holder_of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    char file_id[64];
    std::snprintf(file_id, sizeof file_id, "%02x:%02x:%llu", ::major(info.st_dev),
                  ::minor(info.st_dev), static_cast<unsigned long long>(info.st_ino));
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, id;
        long long pid = 0;
        if (!(words >> number >> kind) || kind != "FLOCK") continue;
        if (!(words >> mode >> access >> pid >> id)) continue;
        if (id == file_id && pid > 0) return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

// Locks the file open on `fd` for `result` (taken or inherited); when it
// cannot, `fd` is closed and the attempt says why.
HoldAttempt lock_through(int fd, HoldAttempt::Result result) {
    HoldAttempt attempt;
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        // An inherited descriptor came open across the spawn; this
        // process's own children get it only when handed on anew.
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        attempt.result = result;
        attempt.descriptor = fd;
        return attempt;
    }
    if (errno == EWOULDBLOCK) {
        attempt.result = HoldAttempt::Result::held_elsewhere;
        attempt.holder = holder_of(fd);
    } else {
        attempt.error = errno;
    }
    ::close(fd);
    return attempt;
}

void tell(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    if (settings().get("SCREEN") == "headless") append_transcript_note(message);
}

}  // namespace

HoldAttempt try_hold(const std::string& system_dir) {
    const std::string path = hold_file_path(system_dir);
    if (const std::optional<int> inherited = inherited_descriptor(path)) {
        return lock_through(*inherited, HoldAttempt::Result::inherited);
    }
    const int fd = open_hold_file(path);
    if (fd < 0) {
        HoldAttempt attempt;
        attempt.error = errno;
        return attempt;
    }
    return lock_through(fd, HoldAttempt::Result::taken);
}

std::string refusal_text(const HoldAttempt& attempt, const std::string& given_dir) {
    // As a user writes it, without the slash that a path found may end in.
    std::string system_dir = given_dir;
    if (system_dir.size() > 1 && system_dir.back() == '/') system_dir.pop_back();
    if (attempt.result == HoldAttempt::Result::held_elsewhere) {
        const std::string process =
            attempt.holder ? " (process " + std::to_string(*attempt.holder) + ")" : "";
        return "Zarn is already running in another terminal" + process +
               ": only one can use the system directory " + system_dir + " at a time.";
    }
    return "Zarn cannot start: the system directory " + system_dir +
           " cannot be held for this run (" + hold_file_path(system_dir) + ": " +
           std::strerror(attempt.error) + ").";
}

void hold_system_directory() {
    const std::string system_dir = system_directory();
    const HoldAttempt attempt = try_hold(system_dir);
    switch (attempt.result) {
        case HoldAttempt::Result::taken:
        case HoldAttempt::Result::inherited:
            // Kept open to the end: the kernel releases the hold with it.
            run_hold = attempt.descriptor;
            return;
        case HoldAttempt::Result::held_elsewhere:
            tell(refusal_text(attempt, system_dir));
            std::exit(exit_system_held);
        case HoldAttempt::Result::unavailable:
            tell(refusal_text(attempt, system_dir));
            std::exit(exit_hold_unavailable);
    }
}

std::optional<int> held_descriptor() {
    if (run_hold < 0) return std::nullopt;
    return run_hold;
}

}  // namespace zarn::platform
