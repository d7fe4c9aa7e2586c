/*
 * Carries out DOS file and directory operations on host files. A path is first located through
 * drives(), then checked for what it names, and only then acted on through host_io(), with a
 * failed call's errno turned into a DOS code. Open files are DosFile objects, each owning one
 * descriptor and the list of regions locked through it. Whole-file replacement builds the new
 * contents under a temporary name beside the target, syncs them and moves them over the old file
 * in one step.
 */
#include "platform/dos_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/dos_codes.h"
#include "platform/dos_find.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/host_io.h"

namespace zarn::dos {

namespace {

// Reads errno as the last host call left it, so it must run before anything else that could change
// errno.
int host_failure(HostAction action = HostAction::other) { return code_from_errno(errno, action); }

// Only the owner's write bit counts: mode 0444 is read-only, and so is 0464, while 0644 is not.
bool is_read_only(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// Reads `count` bytes, or up to the end of the file, in as many host reads
// as it takes: read_some(done, into, size) reads once, `done` bytes into the
// transfer. A short transfer is a read error, with what came in `got`.
template <typename ReadSome>
int read_whole(ReadSome read_some, void* buffer, std::size_t count, std::size_t* got) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t total = 0;
    // With 100 bytes asked and 60 left in the file, the first pass adds 60, the next gets 0 and
    // ends the loop, and the result is 100 with `got` at 60. A count of 0 succeeds without a host
    // call.
    while (total < count) {
        const ssize_t n = read_some(total, bytes + total, count - total);
        if (n < 0) {
            if (got != nullptr) *got = total;
            return host_failure(HostAction::read);
        }
        if (n == 0) break;  // the end of the file
        total += static_cast<std::size_t>(n);
    }
    if (got != nullptr) *got = total;
    return total == count ? code::success : code::disk_read_error;
}

// Writes all `count` bytes in as many host writes as it takes, with
// write_some(done, from, size) as read_whole's read_some; a write that takes
// nothing is a full disk.
template <typename WriteSome>
int write_whole(WriteSome write_some, const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t total = 0;
    while (total < count) {
        const ssize_t n = write_some(total, bytes + total, count - total);
        if (n < 0) return host_failure(HostAction::write);
        // Going round again after a write of 0 bytes could loop for ever, since `total` would not
        // move.
        if (n == 0) return code::disk_write_error;
        total += static_cast<std::size_t>(n);
    }
    return code::success;
}

// Locates a path that names one file: a wildcard in its name is refused with
// `wildcard_code`, as DOS refuses it for the operation at hand.
int locate_single(std::string_view path, int wildcard_code, HostLocation& out) {
    // A name that is merely absent is no error here; callers look at `out.exists` and decide for
    // themselves what absence means.
    const int result = drives().locate(path, out);
    return result == code::file_not_found ? wildcard_code : result;
}

int host_stat(const HostLocation& location, struct stat& info) {
    return platform::host_io().stat(location.beneath, info) == 0 ? code::success : host_failure();
}

// Locates an existing entry below a mount's root and reads its host status;
// `missing_code` answers a name that is not there (or holds wildcards).
int locate_entry(std::string_view path, int missing_code, HostLocation& location,
                 struct stat& info) {
    if (const int result = locate_single(path, missing_code, location); result != 0) return result;
    // Refused before `exists` is looked at, so that no caller can erase, rename or change the root
    // of a mount.
    if (location.is_mount_root) return code::access_denied;
    if (!location.exists) return missing_code;
    return host_stat(location, info);
}

// Locates a file that a replace may put new bytes in: absent, or a regular
// file that is not read-only (DOS would not let it be erased).
int locate_replaceable(std::string_view path, HostLocation& out) {
    if (const int result = locate_single(path, code::path_not_found, out); result != 0) {
        return result;
    }
    if (out.is_mount_root) return code::access_denied;
    // An absent target is fine, as the later rename creates the name.
    if (!out.exists) return code::success;
    struct stat info {};
    if (const int result = host_stat(out, info); result != code::success) return result;
    return S_ISREG(info.st_mode) && !is_read_only(info) ? code::success : code::access_denied;
}

// Locates the existing entry that a rename or replace moves to `to`, which
// must lie on the same drive (17 otherwise).
int locate_move_source(std::string_view from, std::string_view to, HostLocation& source,
                       struct stat& info) {
    DosPath from_path;
    DosPath to_path;
    // Both paths are parsed and their drives compared before the source is looked up, so moving a
    // missing C: file to D: answers 17, not 2.
    if (const int result = drives().parse(from, from_path); result != code::success) return result;
    if (const int result = drives().parse(to, to_path); result != code::success) return result;
    if (from_path.drive != to_path.drive) return code::not_same_device;
    return locate_entry(from, code::file_not_found, source, info);
}

}  // namespace

int open_host_file(const platform::BeneathPath& path, int flags, OpenMode mode, DosFile& out) {
    // No link is ever followed out of the drive: the seam opens no name
    // through a link on the way or at its end, and a new file never replaces
    // one (O_EXCL).
    const int fd = platform::host_io().open(path, flags | O_NOFOLLOW, 0666);
    // ELOOP would otherwise become path not found. This path returns before `out` is touched and
    // leaves errno as the open set it, which create_temporary_file depends on to recognise EEXIST.
    if (fd < 0) return errno == ELOOP || errno == EEXIST ? code::access_denied : host_failure();
    // Only a successful open gets here, so a failed one leaves the handle in `out` as it was;
    // assigning an empty DosFile closes whatever file it held.
    out = DosFile();
    out.fd_ = fd;
    out.mode_ = mode;
    return code::success;
}

// The result of this close is lost. Code that must know whether its data was accepted calls
// close() or sync() itself first.
DosFile::~DosFile() {
    if (is_open()) close();
}

DosFile::DosFile(DosFile&& other) noexcept
    : fd_(other.fd_), mode_(other.mode_), locked_(std::move(other.locked_)) {
    // The descriptor has one owner at a time; without this the source's destructor would close it
    // under the new owner.
    other.fd_ = -1;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    // Without this test a self-assignment would close the very descriptor it is about to keep.
    if (this != &other) {
        if (is_open()) close();
        fd_ = other.fd_;
        mode_ = other.mode_;
        locked_ = std::move(other.locked_);
        other.fd_ = -1;
    }
    return *this;
}

int DosFile::read(void* buffer, std::size_t count, std::size_t* got) {
    // Cleared before the checks, so that a refused call also reports 0 bytes.
    if (got != nullptr) *got = 0;
    if (!is_open()) return code::file_not_open;
    if (mode_ == OpenMode::write) return code::file_not_open_for_input;
    return read_whole(
        [this](std::size_t, void* into, std::size_t size) {
            return platform::host_io().read(fd_, into, size);
        },
        buffer, count, got);
}

// Nothing is undone on failure: bytes taken by earlier passes stay in the file, and the position
// stays after them.
int DosFile::write(const void* buffer, std::size_t count) {
    if (!is_open()) return code::file_not_open;
    if (mode_ == OpenMode::read) return code::file_not_open_for_output;
    return write_whole(
        [this](std::size_t, const void* from, std::size_t size) {
            return platform::host_io().write(fd_, from, size);
        },
        buffer, count);
}

int DosFile::read_at(std::int64_t position, void* buffer, std::size_t count, std::size_t* got) {
    if (got != nullptr) *got = 0;
    if (!is_open()) return code::file_not_open;
    if (mode_ == OpenMode::write) return code::file_not_open_for_input;
    if (position < 0) return code::disk_read_error;
    // Each pass reads at the start position plus what has already come: from 512, after a first
    // read of 200 bytes, the next asks at 712.
    return read_whole(
        [this, position](std::size_t done, void* into, std::size_t size) {
            return platform::host_io().read_at(fd_, into, size,
                                               static_cast<off_t>(position + done));
        },
        buffer, count, got);
}

int DosFile::write_at(std::int64_t position, const void* buffer, std::size_t count) {
    if (!is_open()) return code::file_not_open;
    if (mode_ == OpenMode::read) return code::file_not_open_for_output;
    // A negative position is reported as a write error here and as a read error in read_at,
    // matching the direction of the transfer.
    if (position < 0) return code::disk_write_error;
    return write_whole(
        [this, position](std::size_t done, const void* from, std::size_t size) {
            return platform::host_io().write_at(fd_, from, size,
                                                static_cast<off_t>(position + done));
        },
        buffer, count);
}

int DosFile::seek(std::int64_t position) {
    if (!is_open()) return code::file_not_open;
    // Only negative positions are refused; one beyond the end is passed on to the host.
    if (position < 0) return code::disk_read_error;
    return platform::host_io().seek(fd_, position, SEEK_SET) < 0 ? host_failure() : code::success;
}

int DosFile::position(std::int64_t& out) {
    if (!is_open()) return code::file_not_open;
    const off_t here = platform::host_io().seek(fd_, 0, SEEK_CUR);
    if (here < 0) return host_failure();
    out = here;
    return code::success;
}

// Finds the size by moving to the end and back, so the handle's position must not be used by
// anyone else meanwhile. `out` is already set if the move back fails, but the error is still
// returned. The check for an open file is made by position().
int DosFile::size(std::int64_t& out) {
    std::int64_t here = 0;
    if (const int result = position(here); result != code::success) return result;
    const off_t end = platform::host_io().seek(fd_, 0, SEEK_END);
    if (end < 0) return host_failure();
    out = end;
    return seek(here);
}

// Cuts the file at the current position, so callers seek first: seek(100) followed by truncate()
// leaves 100 bytes.
int DosFile::truncate() {
    if (!is_open()) return code::file_not_open;
    if (mode_ == OpenMode::read) return code::file_not_open_for_output;
    std::int64_t here = 0;
    if (const int result = position(here); result != code::success) return result;
    return platform::host_io().truncate(fd_, here) < 0 ? host_failure(HostAction::write)
                                                       : code::success;
}

// Any open mode will do, unlike for write and truncate; sync_file relies on this with a handle
// opened for reading.
int DosFile::sync() {
    if (!is_open()) return code::file_not_open;
    return platform::host_io().sync(fd_) < 0 ? host_failure(HostAction::write) : code::success;
}

int DosFile::close() {
    if (!is_open()) return code::file_not_open;
    const int fd = fd_;
    // Forgotten before the host close, so that the handle counts as closed even when that fails. A
    // second close of the same number could hit a file opened since. A failure is reported as a
    // write error because the host may report a delayed write only now.
    fd_ = -1;
    locked_.clear();  // closing the description releases its locks
    return platform::host_io().close(fd) < 0 ? host_failure(HostAction::write) : code::success;
}

// Overlap with this handle's own regions has to be checked here, because the host sees no conflict
// between locks of one open file description. With 100 to 149 held, a request for 149 conflicts
// and one starting at 150 does not.
int DosFile::lock_region(std::uint32_t offset, std::uint32_t length) {
    if (!is_open()) return code::invalid_handle;
    // Summed in 64 bits: offset FFFFFFFFh with length 2 would wrap to 1 in 32 bits and miss
    // overlaps.
    const std::uint64_t end = std::uint64_t{offset} + length;
    for (const auto& held : locked_) {
        if (offset < std::uint64_t{held.offset} + held.length && held.offset < end) {
            return code::lock_violation;
        }
    }
    // Must return before the host call, where a length of 0 means everything up to the end of the
    // file however far it grows. Nothing is recorded for it.
    if (length == 0) return code::success;
    // Locks of an open file description: two handles conflict even within
    // one program, as DOS handles did. A handle open for reading only can
    // hold only a shared lock on the host.
    struct flock region {};
    region.l_type = mode_ == OpenMode::read ? F_RDLCK : F_WRLCK;
    region.l_whence = SEEK_SET;
    region.l_start = offset;
    region.l_len = length;
    if (platform::host_io().lock(fd_, F_OFD_SETLK, region) < 0) {
        return errno == EAGAIN || errno == EACCES ? code::lock_violation : host_failure();
    }
    // Recorded only once the host has granted the lock, so a refused request leaves no entry to
    // conflict with later ones.
    locked_.push_back({offset, length});
    return code::success;
}

// Only a region locked with exactly this offset and length can be released: with 0 to 99 locked,
// unlocking 0 to 49 answers 33 and changes nothing.
int DosFile::unlock_region(std::uint32_t offset, std::uint32_t length) {
    if (!is_open()) return code::invalid_handle;
    for (auto it = locked_.begin(); it != locked_.end(); ++it) {
        if (it->offset != offset || it->length != length) continue;
        // The entry goes before the host is asked, so it is gone even when the host's unlock
        // fails.
        locked_.erase(it);
        if (length == 0) return code::success;
        struct flock region {};
        region.l_type = F_UNLCK;
        region.l_whence = SEEK_SET;
        region.l_start = offset;
        region.l_len = length;
        return platform::host_io().lock(fd_, F_OFD_SETLK, region) < 0 ? host_failure()
                                                                      : code::success;
    }
    return code::lock_violation;
}

// Reads from the current position, not from the start, and leaves the position at the end on
// success. A position at or beyond the end gives an empty string and success.
int read_rest(DosFile& file, std::string& contents) {
    contents.clear();
    std::int64_t here = 0;
    std::int64_t end = 0;
    if (const int result = file.position(here); result != code::success) return result;
    if (const int result = file.size(end); result != code::success) return result;
    // The size decides where the file ends, so that a failed read is never
    // taken for its end.
    contents.resize(static_cast<std::size_t>(end > here ? end - here : 0));
    std::size_t got = 0;
    const int result = file.read(contents.data(), contents.size(), &got);
    // Drops the unfilled tail after a short or failed read, so that `contents` holds only bytes
    // that came from the file. A handle open for writing only ends here with an empty string and
    // code 104.
    contents.resize(got);
    return result;
}

int create_file(std::string_view path, DosFile& out) {
    HostLocation location;
    if (const int result = locate_single(path, code::path_not_found, location); result != 0) {
        return result;
    }
    if (location.is_mount_root) return code::access_denied;
    if (!location.exists) {
        // O_EXCL makes the open fail if the name has appeared since it was looked up, and the
        // caller then gets access denied rather than someone else's file emptied.
        return open_host_file(location.beneath, O_RDWR | O_CREAT | O_EXCL, OpenMode::read_write,
                              out);
    }
    struct stat info {};
    if (const int result = host_stat(location, info); result != code::success) return result;
    if (!S_ISREG(info.st_mode) || is_read_only(info)) return code::access_denied;
    // An existing file is emptied in place, so it keeps its permissions. Without O_CREAT, a file
    // that vanished since the look is reported as not found instead of being made anew.
    return open_host_file(location.beneath, O_RDWR | O_TRUNC, OpenMode::read_write, out);
}

int open_file(std::string_view path, OpenMode mode, DosFile& out) {
    HostLocation location;
    struct stat info {};
    if (const int result = locate_entry(path, code::file_not_found, location, info); result != 0) {
        return result;
    }
    if (!S_ISREG(info.st_mode)) return code::access_denied;
    // Tested here as well as by the host, because a privileged user could open such a file for
    // writing regardless of its mode.
    if (mode != OpenMode::read && is_read_only(info)) return code::access_denied;
    const int flags = mode == OpenMode::read    ? O_RDONLY
                      : mode == OpenMode::write ? O_WRONLY
                                                : O_RDWR;
    return open_host_file(location.beneath, flags, mode, out);
}

int erase_file(std::string_view path) {
    HostLocation location;
    struct stat info {};
    if (const int result = locate_entry(path, code::file_not_found, location, info); result != 0) {
        return result;
    }
    // The host's unlink goes by the directory's permissions, not the file's, so a read-only file
    // is protected only by this test.
    if (S_ISDIR(info.st_mode) || is_read_only(info)) return code::access_denied;
    return platform::host_io().unlink(location.beneath) < 0 ? host_failure() : code::success;
}

// Moves directories as well as files, whereas replace_file takes regular files only, and never
// overwrites an existing target.
int rename_file(std::string_view from, std::string_view to) {
    HostLocation source;
    struct stat info {};
    if (const int result = locate_move_source(from, to, source, info); result != 0) return result;
    HostLocation target;
    if (const int result = locate_single(to, code::path_not_found, target); result != 0) {
        return result;
    }
    if (target.exists || target.is_mount_root) return code::access_denied;
    // The target may have appeared since the look above; the no-replace rename makes the host
    // refuse it then instead of overwriting it.
    if (platform::host_io().rename_no_replace(source.beneath, target.beneath) < 0) {
        return errno == EEXIST ? code::access_denied : host_failure();
    }
    return code::success;
}

int replace_file(std::string_view from, std::string_view to) {
    HostLocation source;
    struct stat info {};
    if (const int result = locate_move_source(from, to, source, info); result != 0) return result;
    if (!S_ISREG(info.st_mode)) return code::access_denied;
    HostLocation target;
    // The target may be absent or a writable regular file; a read-only one is refused because the
    // rename itself would not stop at its mode.
    if (const int result = locate_replaceable(to, target); result != code::success) return result;
    return platform::replace_atomically(source.beneath, target.beneath) < 0
               ? host_failure(HostAction::write)
               : code::success;
}

int write_whole_file(std::string_view path, std::string_view contents) {
    HostLocation target;
    if (const int result = locate_replaceable(path, target); result != code::success) return result;
    // The result is a new file with mode 0666 less the umask; the permissions of the file it
    // replaces are not carried over.
    return platform::write_file_atomically(target.beneath, contents, 0666) < 0
               ? host_failure(HostAction::write)
               : code::success;
}

namespace {

// "~Z" and six hexadecimal digits: the process and a count, so that two
// programs, or two writes of one, never pick the same name first.
std::string temporary_name(std::uint32_t count) {
    // Masking to 24 bits keeps the number within the six digits of the name. For process 1 and
    // count 1 the sum is 9E3779B2h, which gives "~Z3779B2.TMP", twelve characters and so a valid
    // DOS name.
    constexpr std::uint32_t digits = 0xFFFFFF;
    const std::uint32_t mixed =
        (static_cast<std::uint32_t>(::getpid()) * 2654435761u + count) & digits;
    char name[16] = {};
    std::snprintf(name, sizeof name, "~Z%06X.TMP", static_cast<unsigned>(mixed));
    return name;
}

}  // namespace

int sync_file(std::string_view path) {
    // Opened anew for reading because the writer may already have closed its handle; a sync covers
    // the file's data whichever descriptor wrote it.
    DosFile file;
    if (const int result = open_file(path, OpenMode::read, file); result != code::success) {
        return result;
    }
    const int synced = file.sync();
    // Closed by hand so that its result counts too, but a failed sync is the one reported when
    // both fail.
    const int closed = file.close();
    return synced != code::success ? synced : closed;
}

int disk_free_space(std::string_view beside, std::uint64_t& bytes) {
    HostLocation location;
    if (const int result = locate_single(beside, code::path_not_found, location); result != 0) {
        return result;
    }
    // The file named need not exist, since its directory is the one asked. A mount's root is
    // itself that directory.
    const platform::BeneathPath directory =
        location.is_mount_root ? location.beneath : location.beneath.parent();
    return platform::host_io().free_space(directory, bytes) == 0 ? code::success : host_failure();
}

int create_temporary_file(std::string_view beside, std::string& temporary, DosFile& out) {
    constexpr int attempts = 100;
    // Shared by all calls and not guarded, so that successive calls try successive names; calls
    // must not overlap between threads.
    static std::uint32_t count = 0;
    // Taken from `beside` so that the temporary lies in the target's own directory, where a
    // one-step rename can reach it. It is joined to the name as it stands, with no separator
    // added.
    const std::string directory(directory_part(beside));
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string candidate = directory + temporary_name(++count);
        HostLocation location;
        if (const int result = locate_single(candidate, code::path_not_found, location);
            result != code::success) {
            return result;
        }
        if (location.exists) continue;
        const int result =
            open_host_file(location.beneath, O_RDWR | O_CREAT | O_EXCL, OpenMode::read_write, out);
        if (result == code::success) {
            // Set only on success, and as a DOS path, so that callers can pass it straight back to
            // erase_file or replace_file.
            temporary = candidate;
            return code::success;
        }
        // Tells by errno, not by the result, because access denied also stands for failures that
        // another name would not cure. After 100 taken names the call gives up with access denied.
        if (errno != EEXIST) return result;  // else made by another since the look
    }
    return code::access_denied;
}

bool is_temporary_name(std::string_view dos_name) {
    constexpr std::string_view prefix = "~Z";
    constexpr std::string_view extension = ".TMP";
    constexpr std::size_t digits = 6;
    // The fixed length of 12 also keeps the substr calls below within the name. "~Z3779B2.tmp"
    // passes, while "~ZNOTES1.TMP" has the right length but fails on its digits.
    if (dos_name.size() != prefix.size() + digits + extension.size()) return false;
    if (dos_upper(dos_name.substr(0, prefix.size())) != prefix) return false;
    if (dos_upper(dos_name.substr(prefix.size() + digits)) != extension) return false;
    const std::string_view hex = dos_name.substr(prefix.size(), digits);
    return hex.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

// Goes by the name alone and cannot tell a leftover from a temporary still in use, so it must run
// only when no write is under way in the directory.
int remove_stale_temporaries(std::string_view directory) {
    std::string pattern(directory);
    // "C:\WORK" gets a backslash, but "C:" and an empty string do not: there it would turn the
    // current directory into the root.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != ':') pattern += '\\';
    const std::string directory_spelled = pattern;
    pattern += "~Z*.TMP";
    DirectorySearch search;
    FoundEntry found;
    // One file that cannot be erased does not stop the rest; the first such failure is returned. A
    // search that ends or fails merely ends the loop and is not reported.
    int first_failure = code::success;
    for (int result = search.first(pattern, attribute::hidden, found); result == code::success;
         result = search.next(found)) {
        // The wildcard also matches names such as "~ZEBRA.TMP", which must be left alone.
        if (!is_temporary_name(found.name)) continue;
        const int erased = erase_file(directory_spelled + found.name);
        if (erased != code::success && first_failure == code::success) first_failure = erased;
    }
    return first_failure;
}

int write_through_temporary(std::string_view path,
                            const std::function<int(std::string_view temporary)>& write) {
    HostLocation target;
    // Checked before any work, so that `write` is not run for a target that would be refused;
    // replace_file checks again at the end.
    if (const int result = locate_replaceable(path, target); result != code::success) return result;
    std::string temporary;
    DosFile file;
    if (const int result = create_temporary_file(path, temporary, file); result != code::success) {
        return result;
    }
    // Closed before the callback, which receives only the name and opens the file itself.
    int result = file.close();
    if (result == code::success) result = write(temporary);
    // The sync must come before the replace, or a crash could leave the target's name on contents
    // that never reached the disk.
    if (result == code::success) result = sync_file(temporary);
    if (result == code::success) result = replace_file(temporary, path);
    // The result of the erase is ignored, so the caller sees the failure that stopped the write.
    if (result != code::success) erase_file(temporary);
    return result;
}

int make_directory(std::string_view path) {
    HostLocation location;
    if (const int result = locate_single(path, code::path_not_found, location); result != 0) {
        return result;
    }
    // An existing name is refused whether it is a file or a directory.
    if (location.exists || location.is_mount_root) return code::access_denied;
    return platform::host_io().mkdir(location.beneath, 0777) < 0 ? host_failure() : code::success;
}

int remove_directory(std::string_view path) {
    HostLocation location;
    struct stat info {};
    if (const int result = locate_entry(path, code::path_not_found, location, info); result != 0) {
        return result;
    }
    if (!S_ISDIR(info.st_mode)) return code::path_not_found;
    // The host would remove an empty directory even while it is the current one, so this must be
    // asked first; the answer is then 16.
    if (drives().is_current_directory(location.dos)) return code::current_directory;
    if (platform::host_io().rmdir(location.beneath) < 0) {
        return errno == ENOTEMPTY || errno == EEXIST ? code::access_denied : host_failure();
    }
    return code::success;
}

int change_directory(std::string_view path) { return drives().change_directory(path); }

int get_current_directory(int drive, std::string& out) {
    return drives().get_current_directory(drive, out);
}

// A directory gets its own attribute alone, whatever its mode. Everything else always counts as
// archive, with read-only added for a mode such as 0444.
int get_attributes(std::string_view path, std::uint8_t& out) {
    HostLocation location;
    if (const int result = locate_single(path, code::file_not_found, location); result != 0) {
        return result;
    }
    if (location.is_mount_root) {
        out = attribute::directory;
        return code::success;
    }
    if (!location.exists) return code::file_not_found;
    struct stat info {};
    if (const int result = host_stat(location, info); result != code::success) return result;
    if (S_ISDIR(info.st_mode)) {
        out = attribute::directory;
    } else {
        out = attribute::archive;
        if (is_read_only(info)) out |= attribute::read_only;
    }
    return code::success;
}

// Only the read-only bit has an effect; the others are accepted without being stored.
int set_attributes(std::string_view path, std::uint8_t attributes) {
    HostLocation location;
    struct stat info {};
    if (const int result = locate_entry(path, code::file_not_found, location, info); result != 0) {
        return result;
    }
    if (!S_ISREG(info.st_mode)) return code::access_denied;
    const mode_t permissions = info.st_mode & 07777;
    // Setting read-only takes away every write bit, clearing it gives back only the owner's: 0664
    // becomes 0444 and then 0644.
    const mode_t wanted = (attributes & attribute::read_only) != 0 ? permissions & ~mode_t{0222}
                                                                   : permissions | S_IWUSR;
    // Skipping a change that alters nothing lets the call succeed on files whose mode this user
    // may not change.
    if (wanted == permissions) return code::success;
    return platform::host_io().chmod(location.beneath, wanted) < 0 ? host_failure() : code::success;
}

}  // namespace zarn::dos
