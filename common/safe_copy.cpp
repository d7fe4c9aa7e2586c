#include "common/safe_copy.h"

#include <cstdint>

#include "common/staged_copies.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"

namespace zarn::common {

namespace {

// True when `to` could not be replaced by any copy: a directory or a
// read-only file stands under its name, or its directory is missing.
bool is_irreplaceable(std::string_view to) {
    std::uint8_t attributes = 0;
    const int looked = dos::get_attributes(to, attributes);
    if (looked == dos::code::file_not_found) return false;
    if (looked != dos::code::success) return true;
    return (attributes & (dos::attribute::directory | dos::attribute::read_only)) != 0;
}

bool size_of(std::string_view path, std::int64_t& size) {
    dos::DosFile file;
    return dos::open_file(path, dos::OpenMode::read, file) == dos::code::success &&
           file.size(size) == dos::code::success;
}

// The bytes of the files a set copies, and of the old files of its targets
// (0 for a target that is not there); false when a source cannot be sized.
bool sizes_of(std::span<const FileCopy> set, std::uint64_t& needed, std::uint64_t& old) {
    needed = 0;
    old = 0;
    for (const FileCopy& copy : set) {
        std::int64_t size = 0;
        if (!size_of(copy.from, size)) return false;
        needed += static_cast<std::uint64_t>(size);
        if (size_of(copy.to, size)) old += static_cast<std::uint64_t>(size);
    }
    return true;
}

// Whether a set that came out short beside the old files of its targets
// would fit in their place. The disk's own count of its free bytes, taken
// now that the failed temporaries are gone, decides: less than the set needs
// says the room was the cause (a read error on a disk with room is not), and
// the free bytes with the old files' would hold the set. Sizes are compared
// in bytes, though the disk allocates whole blocks: when the free bytes and
// the old files' hold the set, the free blocks and the old files' blocks
// hold its blocks, so an old file is never erased for a set that cannot
// fit.
bool fits_only_in_place_of_old(std::span<const FileCopy> set) {
    std::uint64_t needed = 0;
    std::uint64_t old = 0;
    std::uint64_t free_bytes = 0;
    if (set.empty() || !sizes_of(set, needed, old) ||
        dos::disk_free_space(set.front().to, free_bytes) != dos::code::success) {
        return false;
    }
    return free_bytes < needed && free_bytes + old >= needed;
}

// Erases the old files of the set's targets, in the set's order, stopping
// at the first that stays; true when none is left.
bool erase_old_files(std::span<const FileCopy> set) {
    for (const FileCopy& copy : set) {
        const int erased = dos::erase_file(copy.to);
        if (erased != dos::code::success && erased != dos::code::file_not_found) return false;
    }
    return true;
}

}  // namespace

int copy_to_temporary(std::string_view from, std::string_view to, std::string& temporary) {
    if (const int checked = toolkit::copy_target_check(from, to); checked != 0) return checked;
    // COPYFILE's order of failures: the source first, then the target.
    if (std::int64_t size = 0; !size_of(from, size)) return toolkit::copy_result::source_not_opened;
    if (is_irreplaceable(to)) return toolkit::copy_result::target_not_created;
    {
        dos::DosFile made;
        if (dos::create_temporary_file(to, temporary, made) != dos::code::success) {
            return toolkit::copy_result::target_not_created;
        }
    }
    int result = toolkit::COPYFILE(from, temporary);
    if (result == toolkit::copy_result::done && dos::sync_file(temporary) != dos::code::success) {
        result = toolkit::copy_result::short_write;
    }
    if (result != toolkit::copy_result::done) dos::erase_file(temporary);
    return result;
}

namespace {

// Stages every file of the set into `staged`: 0, or the first failure.
int stage_all(std::span<const FileCopy> set, const CopyStarting& starting, StagedCopies& staged) {
    for (const FileCopy& copy : set) {
        if (starting) starting(copy);
        if (const int copied = staged.stage(copy.from, copy.to, false); copied != 0) return copied;
    }
    return toolkit::copy_result::done;
}

}  // namespace

int copy_set(std::span<const FileCopy> set, const CopyStarting& starting) {
    StagedCopies staged;
    const int copied = stage_all(set, starting, staged);
    return copied == toolkit::copy_result::done ? staged.put_in_place() : copied;
}

// The set is tried beside the old files first, since that keeps them
// whatever happens; only a set that came out short for want of room, and
// would fit once the old files are gone, is copied again in their place. So
// a second copy happens only on a nearly full diskette, and an old file is
// never erased for a failure that erasing would not mend.
int copy_set_to_diskette(std::span<const FileCopy> set, const CopyStarting& starting) {
    int copied = toolkit::copy_result::done;
    {
        StagedCopies staged;
        copied = stage_all(set, starting, staged);
        if (copied == toolkit::copy_result::done) return staged.put_in_place();
    }  // the short set's temporaries go here, before the free room is counted
    if (copied != toolkit::copy_result::short_write || !fits_only_in_place_of_old(set) ||
        !erase_old_files(set)) {
        return copied;
    }
    return copy_set(set, starting);
}

int safe_copy(std::string_view from, std::string_view to) {
    const FileCopy one{from, to};
    return copy_set({&one, 1});
}

int copy_to_diskette(std::string_view from, std::string_view to) {
    const FileCopy one{from, to};
    return copy_set_to_diskette({&one, 1});
}

}  // namespace zarn::common
