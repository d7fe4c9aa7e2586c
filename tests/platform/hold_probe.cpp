// The child of the hold tests: it tries to hold the system directory as the
// suite's programs do at their start, and writes to the file HOLD_PROBE_OUT
// names what it came with and what it found:
//
//   variable <ZARN_SYSTEM_HOLD, or "none">
//   open <how many of its descriptors were open on the hold file at its start>
//   result taken | inherited | held_elsewhere | unavailable
//   holder <the holder's process, or "none">
//   close-on-exec yes | no      (the holding descriptor; "no" when none holds)

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/settings.h"
#include "platform/system_hold.h"

namespace {

namespace platform = zarn::platform;

constexpr int cannot_report = 99;

int descriptors_open_on(const std::string& path) {
    struct stat file {};
    if (::lstat(path.c_str(), &file) != 0) return 0;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        struct stat open_file {};
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd == ::dirfd(folder)) continue;
        if (::fstat(fd, &open_file) == 0 && open_file.st_dev == file.st_dev &&
            open_file.st_ino == file.st_ino) {
            ++count;
        }
    }
    ::closedir(folder);
    return count;
}

const char* result_name(platform::HoldAttempt::Result result) {
    switch (result) {
        case platform::HoldAttempt::Result::taken:
            return "taken";
        case platform::HoldAttempt::Result::inherited:
            return "inherited";
        case platform::HoldAttempt::Result::held_elsewhere:
            return "held_elsewhere";
        case platform::HoldAttempt::Result::unavailable:
            break;
    }
    return "unavailable";
}

}  // namespace

int main() {
    const char* report_path = std::getenv("HOLD_PROBE_OUT");
    if (report_path == nullptr) return cannot_report;
    const std::string system_dir = platform::system_directory();
    const char* variable = std::getenv(platform::system_hold_variable.data());
    const int open =
        descriptors_open_on(system_dir + "/" + std::string(platform::system_hold_file));

    const platform::HoldAttempt attempt = platform::try_hold(system_dir);
    const bool close_on_exec =
        attempt.descriptor >= 0 && (::fcntl(attempt.descriptor, F_GETFD) & FD_CLOEXEC) != 0;

    std::ofstream report(report_path, std::ios::binary | std::ios::trunc);
    report << "variable " << (variable != nullptr ? variable : "none") << '\n';
    report << "open " << open << '\n';
    report << "result " << result_name(attempt.result) << '\n';
    report << "holder " << (attempt.holder ? std::to_string(*attempt.holder) : "none") << '\n';
    report << "close-on-exec " << (close_on_exec ? "yes" : "no") << '\n';
    report.close();
    return report ? 0 : cannot_report;
}
