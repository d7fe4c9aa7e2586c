#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace zarn::platform {

namespace {

// Syncs a directory, so that a rename in it is on the disk. Its result is not
// reported: the rename has already taken effect, and a failure now would tell
// the caller that the old file still stands when every reader sees the new
// one.
void sync_directory(const BeneathPath& directory) {
    HostIo& host = host_io();
    const int fd = host.open(directory, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return;
    host.sync(fd);
    host.close(fd);
}

// Creates a temporary file beside `path` that did not exist before.
int create_temporary(const BeneathPath& path, mode_t mode, BeneathPath& temporary) {
    static std::uint32_t counter = 0;
    const std::string stem = "." + path.name() + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path.parent() / (stem + std::to_string(++counter));
        const int fd = host_io().open(temporary, O_RDWR | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string directory_of(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host_path.substr(0, slash);
}

std::string name_of(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

}  // namespace

int write_file_atomically(const BeneathPath& path, std::string_view contents, mode_t mode) {
    HostIo& host = host_io();
    BeneathPath temporary;
    const int fd = create_temporary(path, mode, temporary);
    if (fd < 0) return -1;
    int result = write_fully(host, fd, contents);
    if (result == 0) result = host.sync(fd);
    int failure = errno;
    if (host.close(fd) < 0 && result == 0) {
        result = -1;
        failure = errno;
    }
    if (result == 0 && host.rename_replace(temporary, path) == 0) {
        sync_directory(path.parent());
        return 0;
    }
    if (result == 0) failure = errno;
    host.unlink(temporary);
    errno = failure;
    return -1;
}

int write_file_atomically(const std::string& host_path, std::string_view contents, mode_t mode) {
    return write_file_atomically(BeneathPath{directory_of(host_path), name_of(host_path)}, contents,
                                 mode);
}

int replace_atomically(const BeneathPath& from, const BeneathPath& to) {
    if (host_io().rename_replace(from, to) < 0) return -1;
    sync_directory(to.parent());
    return 0;
}

}  // namespace zarn::platform
