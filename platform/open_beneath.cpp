#include "platform/open_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/close_keeping_errno.h"

namespace zarn::platform {

namespace {

// Cleared at the first ENOSYS: a kernel without openat2 is asked only once.
std::atomic<bool> kernel_has_openat2{true};

int open_by_kernel(int root, const std::string& relative, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    // openat2 refuses a mode where no file is created (O_TMPFILE holds the
    // bits of O_DIRECTORY, so it counts only whole).
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    how.mode = creates ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    long fd = 0;
    do {
        fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    return static_cast<int>(fd);
}

// One name in the directory `directory`, never through a link: a link fails
// with ELOOP whatever the flags (O_NOFOLLOW alone lets O_PATH open the link
// itself, and O_DIRECTORY turns a link into ENOTDIR).
int open_one(int directory, const std::string& name, int flags, mode_t mode) {
    int fd = 0;
    do {
        fd = ::openat(directory, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    struct stat info {};
    if (fd < 0) {
        if (errno == ENOTDIR &&
            ::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode)) {
            errno = ELOOP;
        }
        return -1;
    }
    if ((flags & O_PATH) != 0 && (::fstat(fd, &info) != 0 || S_ISLNK(info.st_mode))) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

int open_by_walk(int root, std::string_view relative, int flags, mode_t mode) {
    if (relative.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (relative.front() == '/') {
        errno = EXDEV;
        return -1;
    }
    int directory = root;
    for (;;) {
        const std::size_t slash = relative.find('/');
        const std::string name(relative.substr(0, slash));
        const bool last = slash == std::string_view::npos;
        int fd = -1;
        if (name == ".." || name == "." || name.empty()) {
            // The walk takes no step back: a ".." could climb out of the root.
            errno = name == ".." ? EXDEV : ENOENT;
        } else {
            fd = open_one(directory, name, last ? flags : O_PATH | O_DIRECTORY, last ? mode : 0);
        }
        if (directory != root) close_keeping_errno(directory);
        if (fd < 0 || last) return fd;
        directory = fd;
        relative.remove_prefix(slash + 1);
    }
}

}  // namespace

int open_beneath(int root, std::string_view relative, int flags, mode_t mode,
                 BeneathResolution resolution) {
    if (resolution == BeneathResolution::kernel && kernel_has_openat2.load()) {
        const int fd = open_by_kernel(root, std::string(relative), flags, mode);
        if (fd >= 0 || errno != ENOSYS) return fd;
        kernel_has_openat2.store(false);
    }
    return open_by_walk(root, relative, flags, mode);
}

}  // namespace zarn::platform
