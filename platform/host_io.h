#pragma once
// The one seam through which the suite touches the host file system.
//
// Every file, directory and printer access of platform/ goes through the
// operations below, never straight to the system calls, so that a test can
// install a stand-in that fails at a chosen moment (a full disk, an I/O error,
// a short write at a chosen byte) and watch the callers cope.
//
// The operations keep the POSIX convention: -1 (or a negative count) with
// errno set on failure.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zarn::platform {

class HostIo {
public:
    virtual ~HostIo() = default;

    virtual int open(const std::string& path, int flags, mode_t mode) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t count) = 0;
    virtual ssize_t write(int fd, const void* buffer, size_t count) = 0;
    virtual off_t seek(int fd, off_t offset, int whence) = 0;
    // Reads and writes at a position, leaving the file position as it was
    // (pread, pwrite): one call where a seek and a read or write took two.
    virtual ssize_t read_at(int fd, void* buffer, size_t count, off_t offset) = 0;
    virtual ssize_t write_at(int fd, const void* buffer, size_t count, off_t offset) = 0;
    virtual int truncate(int fd, off_t length) = 0;
    virtual int close(int fd) = 0;
    // Flushes the file's data and metadata to the disk (fsync).
    virtual int sync(int fd) = 0;
    virtual int lock(int fd, int command, struct flock& region) = 0;  // fcntl F_OFD_*

    virtual int stat(const std::string& path,
                     struct stat& info) = 0;  // does not follow a final link
    virtual int chmod(const std::string& path, mode_t mode) = 0;
    virtual int unlink(const std::string& path) = 0;
    // Renames without ever replacing an existing entry (EEXIST instead).
    virtual int rename_no_replace(const std::string& from, const std::string& to) = 0;
    // Renames, replacing an existing file of the new name in one step: a
    // reader sees the old file or the new one, never a mix.
    virtual int rename_replace(const std::string& from, const std::string& to) = 0;
    virtual int mkdir(const std::string& path, mode_t mode) = 0;
    virtual int rmdir(const std::string& path) = 0;
    // The names in a directory, without "." and "..". 0, or -1 with errno.
    virtual int list_directory(const std::string& path, std::vector<std::string>& names) = 0;
};

// The real host.
class RealHostIo : public HostIo {
public:
    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t count) override;
    ssize_t write(int fd, const void* buffer, size_t count) override;
    off_t seek(int fd, off_t offset, int whence) override;
    ssize_t read_at(int fd, void* buffer, size_t count, off_t offset) override;
    ssize_t write_at(int fd, const void* buffer, size_t count, off_t offset) override;
    int truncate(int fd, off_t length) override;
    int close(int fd) override;
    int sync(int fd) override;
    int lock(int fd, int command, struct flock& region) override;
    int stat(const std::string& path, struct stat& info) override;
    int chmod(const std::string& path, mode_t mode) override;
    int unlink(const std::string& path) override;
    int rename_no_replace(const std::string& from, const std::string& to) override;
    int rename_replace(const std::string& from, const std::string& to) override;
    int mkdir(const std::string& path, mode_t mode) override;
    int rmdir(const std::string& path) override;
    int list_directory(const std::string& path, std::vector<std::string>& names) override;
};

// The seam in force: the real host unless a test has installed another.
HostIo& host_io();

// Installs a stand-in for the lifetime of the guard.
class ScopedHostIo {
public:
    explicit ScopedHostIo(HostIo& replacement);
    ~ScopedHostIo();
    ScopedHostIo(const ScopedHostIo&) = delete;
    ScopedHostIo& operator=(const ScopedHostIo&) = delete;

private:
    HostIo* previous_ = nullptr;
};

}  // namespace zarn::platform
