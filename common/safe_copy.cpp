#include "common/safe_copy.h"

#include <cstdint>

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

// Whether a copy of `from` that came out short beside the existing file `to`
// would fit in `to`'s place. The disk's own count of its free bytes, taken
// now that the failed temporary is gone, decides: less than the copy needs
// says the room was the cause (a read error on a disk with room is not), and
// the free bytes with the old file's would hold the copy. Sizes are compared
// in bytes, though the disk allocates whole blocks: when the free bytes and
// the old file's hold the copy, the free blocks and the old file's blocks
// hold its blocks, so an old file is never erased for a copy that cannot
// fit.
bool fits_only_in_place_of_old(std::string_view from, std::string_view to) {
    std::int64_t needed = 0;
    std::int64_t old_size = 0;
    std::uint64_t free_bytes = 0;
    if (!size_of(from, needed) || !size_of(to, old_size) ||
        dos::disk_free_space(to, free_bytes) != dos::code::success) {
        return false;
    }
    const auto needed_bytes = static_cast<std::uint64_t>(needed);
    return free_bytes < needed_bytes &&
           free_bytes + static_cast<std::uint64_t>(old_size) >= needed_bytes;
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

// Puts a staged copy in place of `to`; the temporary goes when it cannot.
int put_in_place(const std::string& temporary, std::string_view to) {
    if (dos::replace_file(temporary, to) == dos::code::success) return toolkit::copy_result::done;
    dos::erase_file(temporary);
    return toolkit::copy_result::target_not_created;
}

}  // namespace

int safe_copy(std::string_view from, std::string_view to) {
    std::string temporary;
    const int copied = copy_to_temporary(from, to, temporary);
    return copied == toolkit::copy_result::done ? put_in_place(temporary, to) : copied;
}

// The copy is tried beside the old file first, since that keeps the old file
// whatever happens; only a copy that came out short for want of room, and
// would fit once the old file is gone, is made again in its place. So a
// second copy happens only on a nearly full diskette, and the old file is
// never erased for a failure that erasing would not mend.
int copy_to_diskette(std::string_view from, std::string_view to) {
    std::string temporary;
    int copied = copy_to_temporary(from, to, temporary);
    if (copied == toolkit::copy_result::short_write && fits_only_in_place_of_old(from, to)) {
        if (dos::erase_file(to) != dos::code::success) return copied;
        copied = copy_to_temporary(from, to, temporary);
    }
    return copied == toolkit::copy_result::done ? put_in_place(temporary, to) : copied;
}

}  // namespace zarn::common
