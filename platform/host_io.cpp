#include "platform/host_io.h"

#include <dirent.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace zarn::platform {

namespace {

RealHostIo real_host;
HostIo* current_host = &real_host;

}  // namespace

int RealHostIo::open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t RealHostIo::read(int fd, void* buffer, size_t count) {
    ssize_t result;
    do {
        result = ::read(fd, buffer, count);
    } while (result < 0 && errno == EINTR);
    return result;
}

ssize_t RealHostIo::write(int fd, const void* buffer, size_t count) {
    ssize_t result;
    do {
        result = ::write(fd, buffer, count);
    } while (result < 0 && errno == EINTR);
    return result;
}

off_t RealHostIo::seek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }

ssize_t RealHostIo::read_at(int fd, void* buffer, size_t count, off_t offset) {
    ssize_t result;
    do {
        result = ::pread(fd, buffer, count, offset);
    } while (result < 0 && errno == EINTR);
    return result;
}

ssize_t RealHostIo::write_at(int fd, const void* buffer, size_t count, off_t offset) {
    ssize_t result;
    do {
        result = ::pwrite(fd, buffer, count, offset);
    } while (result < 0 && errno == EINTR);
    return result;
}

int RealHostIo::truncate(int fd, off_t length) { return ::ftruncate(fd, length); }

int RealHostIo::close(int fd) { return ::close(fd); }

int RealHostIo::sync(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result < 0 && errno == EINTR);
    return result;
}

int RealHostIo::lock(int fd, int command, struct flock& region) {
    return ::fcntl(fd, command, &region);
}

int RealHostIo::stat(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info);
}

int RealHostIo::chmod(const std::string& path, mode_t mode) { return ::chmod(path.c_str(), mode); }

int RealHostIo::unlink(const std::string& path) { return ::unlink(path.c_str()); }

int RealHostIo::rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace flag: a hard link cannot replace
    // either, so link then unlink for files; directories are checked first.
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) return -1;
    if (S_ISDIR(info.st_mode)) {
        if (::lstat(to.c_str(), &info) == 0) {
            errno = EEXIST;
            return -1;
        }
        return ::rename(from.c_str(), to.c_str());
    }
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    return ::unlink(from.c_str());
}

int RealHostIo::rename_replace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int RealHostIo::mkdir(const std::string& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }

int RealHostIo::rmdir(const std::string& path) { return ::rmdir(path.c_str()); }

int RealHostIo::list_directory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    DIR* directory = ::opendir(path.c_str());
    if (directory == nullptr) return -1;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(directory);
    return 0;
}

HostIo& host_io() { return *current_host; }

ScopedHostIo::ScopedHostIo(HostIo& replacement) : previous_(current_host) {
    current_host = &replacement;
}

ScopedHostIo::~ScopedHostIo() { current_host = previous_; }

}  // namespace zarn::platform
