/*
 * Wraps COPYFILE so that a short write also removes the target, while other results pass through
 * with no clean-up here.
 */
#include "common/whole_copy.h"

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"
#include "toolkit/files.h"

namespace zarn::common {

int copy_file_whole(std::string_view from, std::string_view to) {
    const int copied = toolkit::COPYFILE(from, to);
    if (copied == toolkit::copy_result::short_write) {
        if (const int erased = dos::erase_file(to); erased != dos::code::success) {
            platform::runtime_error_end(erased);
        }
    }
    // Still short_write after a successful erase, so the caller learns of the failure.
    return copied;
}

}  // namespace zarn::common
