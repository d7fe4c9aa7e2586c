/*
 * Builds the copy under a temporary name and puts it in place last. Each step after the copy runs
 * only while the result is still done, so the first failure is the one returned.
 */
#include "maintenance/replacing_copy.h"

#include <string>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"

namespace zarn::maintenance {

int replacing_copy(std::string_view from, std::string_view to) {
    if (const int checked = toolkit::copy_target_check(from, to); checked != 0) return checked;
    std::string temporary;
    {
        dos::DosFile made;
        if (dos::create_temporary_file(to, temporary, made) != dos::code::success) {
            return toolkit::copy_result::target_not_created;
        }
    }
    int result = toolkit::COPYFILE(from, temporary);
    // Synced before the replace, so that `to` does not come to name data that has yet to reach the
    // disk.
    if (result == toolkit::copy_result::done && dos::sync_file(temporary) != dos::code::success) {
        result = toolkit::copy_result::short_write;
    }
    if (result == toolkit::copy_result::done &&
        dos::replace_file(temporary, to) != dos::code::success) {
        result = toolkit::copy_result::target_not_created;
    }
    // Whatever a failed copy left under the temporary name goes.
    if (result != toolkit::copy_result::done) dos::erase_file(temporary);
    return result;
}

}  // namespace zarn::maintenance
