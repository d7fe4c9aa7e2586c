/*
 * Puts faults and a limited disk in front of the real host's file operations. The overrides ask
 * should_fail, which counts the call, runs a pending action and decides on failure; otherwise the
 * call goes on to RealHostIo. Both write forms also draw on one shared room, which room_for checks
 * and took reduces, while unlink and rename_replace give room back.
 */
#include "tests/support/faulty_host_io.h"

#include <cerrno>
#include <utility>

namespace zarn::testing {

// There is one slot, so a new request replaces a pending one. With nth 3, two calls of the
// operation pass and the third fails; the count is then 0 and later calls pass again.
void FaultyHostIo::fail(HostOp op, int errno_value, int nth) {
    failing_op_ = op;
    failing_errno_ = errno_value;
    calls_until_failure_ = nth;
}

// The action has a slot of its own, apart from the failure's, so both can be pending for the same
// operation.
void FaultyHostIo::before(HostOp op, std::function<void()> action, int nth) {
    action_op_ = op;
    action_ = std::move(action);
    calls_until_action_ = nth;
}

bool FaultyHostIo::should_fail(HostOp op) {
    ++calls_[static_cast<std::size_t>(op)];
    // The count reaches 0 before the action starts, so calls of the same operation made by the
    // action do not start it again. Because the action comes before the failure test, it can still
    // make this very call fail.
    if (calls_until_action_ > 0 && op == action_op_ && --calls_until_action_ == 0) action_();
    // The test for 0 must come first: counting down from 0 would give -1, which the next line
    // would take for a failure that is due.
    if (calls_until_failure_ == 0 || op != failing_op_) return false;
    if (--calls_until_failure_ > 0) return false;
    // errno is set last, so nothing the action did can overwrite it.
    errno = failing_errno_;
    return true;
}

// Both forms of open share one count, so the nth open may be of either form. The base class is
// named in the call because a plain open would come back here.
int FaultyHostIo::open(const std::string& path, int flags, mode_t mode) {
    return should_fail(HostOp::open) ? -1 : RealHostIo::open(path, flags, mode);
}

int FaultyHostIo::open(const platform::BeneathPath& path, int flags, mode_t mode) {
    return should_fail(HostOp::open) ? -1 : RealHostIo::open(path, flags, mode);
}

ssize_t FaultyHostIo::read(int fd, void* buffer, size_t count) {
    return should_fail(HostOp::read) ? -1 : RealHostIo::read(fd, buffer, count);
}

// With 12 bytes of room, a request for 23 is granted 12; after those are written, the next gets 0
// and ENOSPC. A request for 0 bytes also gets 0 but leaves errno alone, so callers must look at
// count as well.
size_t FaultyHostIo::room_for(size_t count) {
    if (count > 0 && disk_room_ == 0) errno = ENOSPC;
    return count < disk_room_ ? count : disk_room_;
}

void FaultyHostIo::took(ssize_t written) {
    // A result of -1 must not reach the casts below, where it would turn into a huge unsigned
    // number.
    if (written <= 0) return;
    disk_room_ -= static_cast<size_t>(written);
    bytes_written_ += static_cast<size_t>(written);
}

ssize_t FaultyHostIo::write(int fd, const void* buffer, size_t count) {
    if (should_fail(HostOp::write)) return -1;
    const size_t allowed = room_for(count);
    if (allowed == 0 && count > 0) return -1;
    // Passing the granted size and not count is what makes the short write. Only what the host
    // reports as written is then charged.
    const ssize_t written = RealHostIo::write(fd, buffer, allowed);
    took(written);
    return written;
}

// The offset plays no part in the room: bytes written over old ones are charged like bytes added
// at the end.
ssize_t FaultyHostIo::write_at(int fd, const void* buffer, size_t count, off_t offset) {
    if (should_fail(HostOp::write)) return -1;
    const size_t allowed = room_for(count);
    if (allowed == 0 && count > 0) return -1;
    const ssize_t written = RealHostIo::write_at(fd, buffer, allowed, offset);
    took(written);
    return written;
}

ssize_t FaultyHostIo::read_at(int fd, void* buffer, size_t count, off_t offset) {
    return should_fail(HostOp::read) ? -1 : RealHostIo::read_at(fd, buffer, count, offset);
}

off_t FaultyHostIo::seek(int fd, off_t offset, int whence) {
    return should_fail(HostOp::seek) ? -1 : RealHostIo::seek(fd, offset, whence);
}

int FaultyHostIo::truncate(int fd, off_t length) {
    return should_fail(HostOp::truncate) ? -1 : RealHostIo::truncate(fd, length);
}

int FaultyHostIo::close(int fd) {
    // The descriptor is released even when the close reports a failure, as
    // the host does.
    const int result = RealHostIo::close(fd);
    return should_fail(HostOp::close) ? -1 : result;
}

int FaultyHostIo::sync(int fd) { return should_fail(HostOp::sync) ? -1 : RealHostIo::sync(fd); }

int FaultyHostIo::lock(int fd, int command, struct flock& region) {
    return should_fail(HostOp::lock) ? -1 : RealHostIo::lock(fd, command, region);
}

int FaultyHostIo::stat(const std::string& path, struct stat& info) {
    return should_fail(HostOp::stat) ? -1 : RealHostIo::stat(path, info);
}

int FaultyHostIo::stat(const platform::BeneathPath& path, struct stat& info) {
    return should_fail(HostOp::stat) ? -1 : RealHostIo::stat(path, info);
}

int FaultyHostIo::chmod(const platform::BeneathPath& path, mode_t mode) {
    return should_fail(HostOp::chmod) ? -1 : RealHostIo::chmod(path, mode);
}

bool FaultyHostIo::room_is_limited() const {
    return disk_room_ != std::numeric_limits<std::size_t>::max();
}

std::size_t FaultyHostIo::room_held_by(const platform::BeneathPath& path) {
    struct stat info {};
    // The base class is asked directly, so this look at the file is not counted as a stat and
    // cannot set off a fault or an action.
    if (!room_is_limited() || RealHostIo::stat(path, info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<std::size_t>(info.st_size);
}

int FaultyHostIo::unlink(const platform::BeneathPath& path) {
    if (should_fail(HostOp::unlink)) return -1;
    // The size has to be read before the unlink, since the path is gone afterwards. It is given
    // back only when the unlink succeeds.
    const std::size_t freed = room_held_by(path);
    const int result = RealHostIo::unlink(path);
    if (result == 0) disk_room_ += freed;
    return result;
}

// No room is given back here, because this rename does not remove a file.
int FaultyHostIo::rename_no_replace(const platform::BeneathPath& from,
                                    const platform::BeneathPath& to) {
    return should_fail(HostOp::rename) ? -1 : RealHostIo::rename_no_replace(from, to);
}

int FaultyHostIo::rename_replace(const platform::BeneathPath& from,
                                 const platform::BeneathPath& to) {
    if (should_fail(HostOp::replace)) return -1;
    // The room comes from the file at the target, as the source lives on under its new name.
    // Replacing a 5-byte file gives back 5 bytes, whatever the size of the new one.
    const std::size_t freed = room_held_by(to);
    const int result = RealHostIo::rename_replace(from, to);
    if (result == 0) disk_room_ += freed;
    return result;
}

int FaultyHostIo::mkdir(const platform::BeneathPath& path, mode_t mode) {
    return should_fail(HostOp::mkdir) ? -1 : RealHostIo::mkdir(path, mode);
}

int FaultyHostIo::rmdir(const platform::BeneathPath& path) {
    return should_fail(HostOp::rmdir) ? -1 : RealHostIo::rmdir(path);
}

int FaultyHostIo::free_space(const platform::BeneathPath& path, std::uint64_t& bytes) {
    if (should_fail(HostOp::free_space)) return -1;
    if (!room_is_limited()) return RealHostIo::free_space(path, bytes);
    bytes = disk_room_;
    return 0;
}

// On a requested failure the real host is not called, and names stays as the caller passed it.
int FaultyHostIo::list_directory(const platform::BeneathPath& path,
                                 std::vector<std::string>& names) {
    return should_fail(HostOp::list) ? -1 : RealHostIo::list_directory(path, names);
}

}  // namespace zarn::testing
