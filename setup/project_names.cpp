// What a project directory name may be, and what stands under it. A name
// comes from the new-project form or from "ProjInfo.dbf", and a table can
// come back from a diskette written elsewhere: before a directory is made or
// a tree is erased, the name must name one directory directly below the
// system directory and nothing else.

#include <sys/stat.h>

#include <cstdint>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/host_io.h"
#include "setup/project_steps.h"

namespace zarn::setup {

namespace {

constexpr std::string_view system_directory_path = "C:\\ZARN";

// Where the entry `name` of the current directory lies on the host, when the
// current directory is the system directory; none otherwise.
bool locate_in_system_directory(std::string_view name, dos::HostLocation& entry) {
    dos::HostLocation system;
    if (dos::drives().locate_directory(system_directory_path, system) != dos::code::success) {
        return false;
    }
    if (dos::drives().locate(name, entry) != dos::code::success) return false;
    return entry.parent_host_path == system.host_path;
}

}  // namespace

bool is_plain_project_name(std::string_view name) {
    return name.find('.') == std::string_view::npos && dos::is_valid_dos_name(name);
}

bool project_entry_exists(std::string_view name) {
    std::uint8_t attributes = 0;
    if (dos::get_attributes(name, attributes) == dos::code::success) return true;
    dos::HostLocation entry;
    if (!locate_in_system_directory(name, entry)) return false;
    struct stat info {};
    return platform::host_io().stat(entry.beneath, info) == 0;
}

bool is_project_directory(std::string_view name) {
    if (!is_plain_project_name(name)) return false;
    dos::HostLocation entry;
    if (!locate_in_system_directory(name, entry) || !entry.exists) return false;
    // The look itself does not follow a final link.
    struct stat info {};
    return platform::host_io().stat(entry.beneath, info) == 0 && S_ISDIR(info.st_mode);
}

bool project_entry_remains(std::string_view name) {
    if (is_plain_project_name(name)) return project_entry_exists(name);
    std::uint8_t attributes = 0;
    if (dos::get_attributes(name, attributes) == dos::code::success) return true;
    dos::HostLocation directory;
    return dos::drives().locate_directory(name, directory) == dos::code::success;
}

}  // namespace zarn::setup
