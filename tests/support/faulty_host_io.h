#pragma once
// A host file system that fails on request: after a number of bytes written
// (a full disk, with a short write at that byte), or at the nth call of an
// operation with a chosen errno (an I/O error, a refused open ...). It can
// also run a chosen action just before the nth call of an operation (another
// process swapping a folder for a link between a check and an open, say).
// Install it with platform::ScopedHostIo.
//
// A read or write at a position is a read or a write here: HostOp::read and
// HostOp::write count and fail both forms, and the disk fills with the bytes
// of both.

#include <array>
#include <cstddef>
#include <functional>
#include <limits>

#include "platform/host_io.h"

namespace zarn::testing {

enum class HostOp {
    open,
    read,
    write,
    seek,
    truncate,
    close,
    sync,
    lock,
    stat,
    chmod,
    unlink,
    rename,   // the rename that never replaces
    replace,  // the rename that replaces in one step
    mkdir,
    rmdir,
    free_space,
    list  // the last: call counts are kept up to it
};
inline constexpr std::size_t host_op_count = static_cast<std::size_t>(HostOp::list) + 1;

class FaultyHostIo : public platform::RealHostIo {
public:
    using RealHostIo::RealHostIo;

    // A disk with `bytes` free: writes succeed until they have taken that
    // room in all; the write that crosses the limit is cut short there,
    // later writes fail with ENOSPC. A file that goes (an unlink, or the file
    // that a replace puts another in place of) gives its bytes back, as on a
    // disk; free_space answers the room there is.
    void fill_disk_after(std::size_t bytes) { disk_room_ = bytes; }
    // The `nth` call (1 = the next) of `op` from now fails with `errno_value`.
    void fail(HostOp op, int errno_value, int nth = 1);
    // Runs `action` just before the `nth` call (1 = the next) of `op` from
    // now is carried out.
    void before(HostOp op, std::function<void()> action, int nth = 1);
    // How many calls of `op` have been made through this stand-in, failed
    // ones too, so that a test can fail each of them in turn.
    int calls(HostOp op) const { return calls_[static_cast<std::size_t>(op)]; }
    // How many bytes were written so far.
    std::size_t bytes_written() const { return bytes_written_; }

    int open(const std::string& path, int flags, mode_t mode) override;
    int open(const platform::BeneathPath& path, int flags, mode_t mode) override;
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
    int stat(const platform::BeneathPath& path, struct stat& info) override;
    int chmod(const platform::BeneathPath& path, mode_t mode) override;
    int unlink(const platform::BeneathPath& path) override;
    int rename_no_replace(const platform::BeneathPath& from,
                          const platform::BeneathPath& to) override;
    int rename_replace(const platform::BeneathPath& from, const platform::BeneathPath& to) override;
    int mkdir(const platform::BeneathPath& path, mode_t mode) override;
    int rmdir(const platform::BeneathPath& path) override;
    int list_directory(const platform::BeneathPath& path, std::vector<std::string>& names) override;
    int free_space(const platform::BeneathPath& path, std::uint64_t& bytes) override;

private:
    // Runs the action due at this call of `op`; then true (with errno set)
    // when this call of `op` is the one to fail.
    bool should_fail(HostOp op);
    // How many of `count` bytes the disk takes now; 0 with ENOSPC when full.
    size_t room_for(size_t count);
    void took(ssize_t written);
    // The bytes of the regular file `path` while the room is limited, else
    // 0.
    std::size_t room_held_by(const platform::BeneathPath& path);
    bool room_is_limited() const;

    std::size_t disk_room_ = std::numeric_limits<std::size_t>::max();
    std::size_t bytes_written_ = 0;
    HostOp failing_op_ = HostOp::open;
    int failing_errno_ = 0;
    int calls_until_failure_ = 0;  // 0: no failure pending
    HostOp action_op_ = HostOp::open;
    std::function<void()> action_;
    int calls_until_action_ = 0;  // 0: no action pending
    std::array<int, host_op_count> calls_{};
};

}  // namespace zarn::testing
