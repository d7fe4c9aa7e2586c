/*
 * Translates host errno values into DOS and run-time result codes with one switch. Several errno
 * values share a code, so a result cannot be turned back into its errno. The action matters only
 * for EIO and for values that have no case of their own.
 */
#include "platform/dos_codes.h"

#include <cerrno>

namespace zarn::dos {

int code_from_errno(int errno_value, HostAction action) {
    switch (errno_value) {
        case 0:
            return code::success;
        case ENOENT:
            return code::file_not_found;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return code::path_not_found;
        case EMFILE:
        case ENFILE:
            return code::too_many_open_files;
        case EACCES:
        case EPERM:
        case EEXIST:
        case ENOTEMPTY:
        case EISDIR:
        case ETXTBSY:
            return code::access_denied;
        case EBADF:
            return code::invalid_handle;
        case ENOMEM:
            return code::not_enough_memory;
        case E2BIG:
            return code::invalid_environment;
        case ENOEXEC:
            return code::invalid_format;
        case EBUSY:
            return code::current_directory;
        case EXDEV:
            return code::not_same_device;
        case EAGAIN:
            return code::lock_violation;
        case EROFS:
            return code::disk_write_protected;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return code::disk_write_error;
        case ENXIO:
        case ENODEV:
            return code::drive_not_ready;
        // The same EIO gives 100 while reading, 101 while writing and 152 otherwise, so callers
        // that move file data must pass their action.
        case EIO:
            if (action == HostAction::read) return code::disk_read_error;
            if (action == HostAction::write) return code::disk_write_error;
            return code::drive_not_ready;
        // An unlisted errno such as EINVAL still counts as a failure: 100, 101 or 5 by action,
        // never success.
        default:
            if (action == HostAction::read) return code::disk_read_error;
            if (action == HostAction::write) return code::disk_write_error;
            return code::access_denied;
    }
}

}  // namespace zarn::dos
