/*
 * Carries out file and directory operations as Linux system calls, resolving names on a drive from
 * descriptors instead of whole host paths. An operation on an entry first opens the directory that
 * holds it below the root, then acts on the last name relative to that descriptor, so a folder
 * swapped on the way cannot redirect it. Descriptors opened on the way are closed with errno
 * preserved, since callers learn the cause of a failure from it. Callers fetch the host in force
 * through one process-wide pointer, which a scoped guard can swap and later restore.
 */
#include "platform/host_io.h"

#include <dirent.h>
#include <stdio.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/close_keeping_errno.h"

namespace zarn::platform {

namespace {

RealHostIo real_host;
HostIo* current_host = &real_host;

// The folder a BeneathPath starts from. A link to it is taken as it is: the
// folder is the installation's choice, not a name found on a drive.
int open_root(const std::string& root) {
    // O_PATH needs no read permission on the folder and is enough to start *at calls and fstat,
    // but such a descriptor cannot be read or listed. O_DIRECTORY makes a root that is a file fail
    // here.
    return ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// A directory descriptor and the name of an entry in it, closed on leaving.
class ParentAndName {
public:
    // Takes over the descriptor, and accepts -1 from a failed open: test is_open() before using
    // it.
    ParentAndName(int parent, std::string name) : parent_(parent), name_(std::move(name)) {}
    ~ParentAndName() {
        // Runs after the return value of the enclosing operation is computed, so a plain close
        // here could overwrite the errno the caller is about to read.
        if (parent_ >= 0) close_keeping_errno(parent_);
    }
    // A copy would close the same descriptor twice.
    ParentAndName(const ParentAndName&) = delete;
    ParentAndName& operator=(const ParentAndName&) = delete;

    bool is_open() const { return parent_ >= 0; }
    int parent() const { return parent_; }
    const char* name() const { return name_.c_str(); }

private:
    int parent_;
    std::string name_;
};

// The operations below act on an entry, never on a drive's folder itself.
bool refuse_the_root(const BeneathPath& path) {
    // Without this test an empty `relative` would pass as an entry with an empty name, because
    // parent() of the folder is the folder itself.
    if (!path.relative.empty()) return false;
    errno = EBUSY;
    return true;
}

}  // namespace

BeneathPath BeneathPath::operator/(const std::string& name) const {
    // The empty case avoids a leading slash: "" with "PROJ1" gives "PROJ1", and that with
    // "InpData" gives "PROJ1/InpData".
    return {root, relative.empty() ? name : relative + "/" + name};
}

BeneathPath BeneathPath::parent() const {
    const std::size_t slash = relative.rfind('/');
    // "PROJ1/InpData" gives "PROJ1", "PROJ1" gives "", and "" gives "" again. Climbing thus never
    // leaves the root, and a loop going upward must stop at the empty name itself.
    return {root, slash == std::string::npos ? std::string() : relative.substr(0, slash)};
}

std::string BeneathPath::name() const {
    const std::size_t slash = relative.rfind('/');
    return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

std::string BeneathPath::host_path() const {
    return relative.empty() ? root : root + "/" + relative;
}

int RealHostIo::open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

int RealHostIo::open(const BeneathPath& path, int flags, mode_t mode) {
    const int root = open_root(path.root);
    if (root < 0) return -1;
    // The folder itself is opened afresh with the flags asked for.
    const int fd = path.relative.empty()
                       ? ::openat(root, ".", flags | O_CLOEXEC, mode)
                       : open_beneath(root, path.relative, flags, mode, resolution_);
    close_keeping_errno(root);
    return fd;
}

int RealHostIo::open_parent(const BeneathPath& path) const {
    const BeneathPath parent = path.parent();
    const int root = open_root(parent.root);
    // For an entry directly in the root, the root's descriptor is itself the answer and passes to
    // the caller unclosed.
    if (root < 0 || parent.relative.empty()) return root;
    const int fd = open_beneath(root, parent.relative, O_PATH | O_DIRECTORY, 0, resolution_);
    close_keeping_errno(root);
    return fd;
}

ssize_t RealHostIo::read(int fd, void* buffer, size_t count) {
    ssize_t result;
    // EINTR means a signal arrived before anything was transferred, so repeating the call loses
    // nothing. A short count is returned as it is.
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

// Not repeated on EINTR, unlike the calls above: Linux has already released the number, and a
// second close could hit a file another thread has just opened.
int RealHostIo::close(int fd) { return ::close(fd); }

int RealHostIo::sync(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result < 0 && errno == EINTR);
    return result;
}

int RealHostIo::lock(int fd, int command, struct flock& region) {
    // `region` goes both ways: a query command writes the conflicting lock into it. A waiting
    // command cut short by a signal returns -1 with EINTR.
    return ::fcntl(fd, command, &region);
}

int RealHostIo::stat(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info);
}

int RealHostIo::stat(const BeneathPath& path, struct stat& info) {
    if (path.relative.empty()) {
        // Goes through open_root so that a root which is a link reports the directory it leads to,
        // not the link.
        const int root = open_root(path.root);
        if (root < 0) return -1;
        const int result = ::fstat(root, &info);
        close_keeping_errno(root);
        return result;
    }
    const ParentAndName entry(open_parent(path), path.name());
    if (!entry.is_open()) return -1;
    return ::fstatat(entry.parent(), entry.name(), &info, AT_SYMLINK_NOFOLLOW);
}

int RealHostIo::chmod(const BeneathPath& path, mode_t mode) {
    if (refuse_the_root(path)) return -1;
    const ParentAndName entry(open_parent(path), path.name());
    if (!entry.is_open()) return -1;
    return ::fchmodat(entry.parent(), entry.name(), mode, AT_SYMLINK_NOFOLLOW);
}

int RealHostIo::unlink(const BeneathPath& path) {
    if (refuse_the_root(path)) return -1;
    const ParentAndName entry(open_parent(path), path.name());
    if (!entry.is_open()) return -1;
    return ::unlinkat(entry.parent(), entry.name(), 0);
}

int RealHostIo::rename_no_replace(const BeneathPath& from, const BeneathPath& to) {
    if (refuse_the_root(from) || refuse_the_root(to)) return -1;
    const ParentAndName source(open_parent(from), from.name());
    if (!source.is_open()) return -1;
    const ParentAndName target(open_parent(to), to.name());
    if (!target.is_open()) return -1;
    // The kernel checks for the target and renames in one step, so no other process can create the
    // name in between.
    if (::renameat2(source.parent(), source.name(), target.parent(), target.name(),
                    RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL also comes from moving a directory into itself; the fallback's renameat refuses that
    // as well.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace flag: a hard link cannot replace
    // either, so link then unlink for files; directories are checked first.
    struct stat info {};
    if (::fstatat(source.parent(), source.name(), &info, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (S_ISDIR(info.st_mode)) {
        if (::fstatat(target.parent(), target.name(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        return ::renameat(source.parent(), source.name(), target.parent(), target.name());
    }
    // Fails with EEXIST when the target name is taken. With flags 0 a source that is a link is
    // linked itself, not its target.
    if (::linkat(source.parent(), source.name(), target.parent(), target.name(), 0) != 0) {
        return -1;
    }
    // Between the two calls the file has both names, never none.
    return ::unlinkat(source.parent(), source.name(), 0);
}

int RealHostIo::rename_replace(const BeneathPath& from, const BeneathPath& to) {
    if (refuse_the_root(from) || refuse_the_root(to)) return -1;
    const ParentAndName source(open_parent(from), from.name());
    if (!source.is_open()) return -1;
    const ParentAndName target(open_parent(to), to.name());
    if (!target.is_open()) return -1;
    return ::renameat(source.parent(), source.name(), target.parent(), target.name());
}

int RealHostIo::mkdir(const BeneathPath& path, mode_t mode) {
    if (refuse_the_root(path)) return -1;
    const ParentAndName entry(open_parent(path), path.name());
    if (!entry.is_open()) return -1;
    // Creates the last name only: a missing parent has already failed in open_parent. The umask
    // still applies to `mode`.
    return ::mkdirat(entry.parent(), entry.name(), mode);
}

int RealHostIo::rmdir(const BeneathPath& path) {
    if (refuse_the_root(path)) return -1;
    const ParentAndName entry(open_parent(path), path.name());
    if (!entry.is_open()) return -1;
    return ::unlinkat(entry.parent(), entry.name(), AT_REMOVEDIR);
}

int RealHostIo::list_directory(const BeneathPath& path, std::vector<std::string>& names) {
    names.clear();
    // Not the seam's own open: the listing is one operation.
    const int fd = RealHostIo::open(path, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return -1;
    // On success the stream owns `fd` and closedir closes it; only a failed fdopendir leaves it to
    // be closed by hand.
    DIR* directory = ::fdopendir(fd);
    if (directory == nullptr) {
        close_keeping_errno(fd);
        return -1;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (entry == nullptr) break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // Saved first because closedir may change errno. After a failure `names` keeps the entries
    // read until then.
    const int failure = errno;  // 0 at the end of the directory
    ::closedir(directory);
    errno = failure;
    return failure == 0 ? 0 : -1;
}

int RealHostIo::free_space(const BeneathPath& path, std::uint64_t& bytes) {
    // Not the seam's own open: the look is one operation.
    const int fd = RealHostIo::open(path, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return -1;
    struct statvfs info {};
    const int result = ::fstatvfs(fd, &info);
    close_keeping_errno(fd);
    if (result != 0) return -1;
    // f_bavail counts units of f_frsize, not f_bsize: 1000 units of 4096 give 4,096,000 bytes. The
    // cast makes the product 64 bits wide.
    bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    return 0;
}

HostIo& host_io() { return *current_host; }

int write_fully(HostIo& host, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = host.write(fd, bytes.data(), bytes.size());
        if (n < 0) return -1;
        // Taking zero for progress would repeat the same write forever.
        if (n == 0) {
            errno = ENOSPC;
            return -1;
        }
        // If 4 of 10 bytes were taken, the next turn offers the remaining 6. After a later failure
        // the bytes already written stay in the file.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Remembers the host in force, not the real one, so guards can nest; they must end in reverse
// order, and `replacement` must outlive its guard.
ScopedHostIo::ScopedHostIo(HostIo& replacement) : previous_(current_host) {
    current_host = &replacement;
}

ScopedHostIo::~ScopedHostIo() { current_host = previous_; }

}  // namespace zarn::platform
