#pragma once
// The one seam through which the suite touches the host file system.
//
// Every file, directory and printer access of platform/ goes through the
// operations below, never straight to the system calls, so that a test can
// install a stand-in that fails at a chosen moment (a full disk, an I/O error,
// a short write at a chosen byte) and watch the callers cope.
//
// Names on a drive are given as a BeneathPath: the drive's folder, and the
// names below it. The seam reaches them through the folder's descriptor and
// never follows a link below it, nor leaves it, even while another process
// swaps a folder on the way for a link (see open_beneath.h).
//
// The operations keep the POSIX convention: -1 (or a negative count) with
// errno set on failure.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_beneath.h"

namespace zarn::platform {

// A host entry below a folder that is trusted as it is: `root` is a host
// directory (a drive's folder, reached even when it is itself a link) and
// `relative` the names below it separated by "/", such as "PROJ1/InpData";
// empty for the folder itself. A link anywhere below `root` fails with ELOOP.
struct BeneathPath {
    std::string root;
    std::string relative;

    // The entry `name` in this directory.
    BeneathPath operator/(const std::string& name) const;
    // The directory that holds the entry; the folder itself for an entry
    // directly in it.
    BeneathPath parent() const;
    // The last name of `relative`; empty for the folder itself.
    std::string name() const;
    // The host path, for messages and comparisons only: opening it would
    // follow links.
    std::string host_path() const;
};

class HostIo {
public:
    virtual ~HostIo() = default;

    // A host path as the host resolves it (the settings file, the printer).
    virtual int open(const std::string& path, int flags, mode_t mode) = 0;
    // An entry below a drive's folder, never through a link.
    virtual int open(const BeneathPath& path, int flags, mode_t mode) = 0;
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

    // Neither stat follows a final link.
    virtual int stat(const std::string& path, struct stat& info) = 0;
    virtual int stat(const BeneathPath& path, struct stat& info) = 0;
    virtual int chmod(const BeneathPath& path, mode_t mode) = 0;  // never through a final link
    virtual int unlink(const BeneathPath& path) = 0;
    // Renames without ever replacing an existing entry (EEXIST instead).
    virtual int rename_no_replace(const BeneathPath& from, const BeneathPath& to) = 0;
    // Renames, replacing an existing file of the new name in one step: a
    // reader sees the old file or the new one, never a mix.
    virtual int rename_replace(const BeneathPath& from, const BeneathPath& to) = 0;
    virtual int mkdir(const BeneathPath& path, mode_t mode) = 0;
    virtual int rmdir(const BeneathPath& path) = 0;
    // The names in a directory, without "." and "..". 0, or -1 with errno.
    virtual int list_directory(const BeneathPath& path, std::vector<std::string>& names) = 0;
    // The bytes that the file system holding the directory `path` still
    // gives an unprivileged writer (fstatvfs). 0, or -1 with errno.
    virtual int free_space(const BeneathPath& path, std::uint64_t& bytes) = 0;
};

// The real host. Names below a drive's folder are resolved as `resolution`
// says (the kernel's openat2 unless a test asks for the walk).
class RealHostIo : public HostIo {
public:
    explicit RealHostIo(BeneathResolution resolution = BeneathResolution::kernel)
        : resolution_(resolution) {}

    int open(const std::string& path, int flags, mode_t mode) override;
    int open(const BeneathPath& path, int flags, mode_t mode) override;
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
    int stat(const BeneathPath& path, struct stat& info) override;
    int chmod(const BeneathPath& path, mode_t mode) override;
    int unlink(const BeneathPath& path) override;
    int rename_no_replace(const BeneathPath& from, const BeneathPath& to) override;
    int rename_replace(const BeneathPath& from, const BeneathPath& to) override;
    int mkdir(const BeneathPath& path, mode_t mode) override;
    int rmdir(const BeneathPath& path) override;
    int list_directory(const BeneathPath& path, std::vector<std::string>& names) override;
    int free_space(const BeneathPath& path, std::uint64_t& bytes) override;

private:
    // The directory that holds `path`, opened (O_PATH) below its root: its
    // descriptor, or -1 with errno. The caller closes it.
    int open_parent(const BeneathPath& path) const;

    BeneathResolution resolution_;
};

// The seam in force: the real host unless a test has installed another.
HostIo& host_io();

// Writes every byte of `bytes` at the file position through `host`, however
// many calls it takes: 0, or -1 with errno (ENOSPC for a write that took
// nothing).
int write_fully(HostIo& host, int fd, std::string_view bytes);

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
