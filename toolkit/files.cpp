#include "toolkit/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/host_io.h"
#include "platform/printer.h"

namespace zarn::toolkit {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The path without its "X:" drive prefix.
std::string_view without_drive(std::string_view path) {
    const bool has_drive =
        path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return has_drive ? path.substr(2) : path;
}

// The last name of the path: what follows its drive and its last separator.
std::string_view last_name(std::string_view path) {
    const std::string_view rest = without_drive(path);
    const auto separator = std::find_if(rest.rbegin(), rest.rend(), is_separator);
    return rest.substr(static_cast<std::size_t>(rest.rend() - separator));
}

}  // namespace

// Same file under another spelling, another mount or another (hard-linked)
// name; a file whose identity cannot be read is not risked either.
int copy_target_check(std::string_view from, std::string_view to) {
    const dos::Drives& drives = dos::drives();
    dos::DosPath from_path;
    dos::DosPath to_path;
    if (drives.parse(from, from_path) == dos::code::success &&
        drives.parse(to, to_path) == dos::code::success && from_path == to_path) {
        return copy_result::same_file;
    }
    dos::HostLocation source;
    dos::HostLocation target;
    if (drives.locate(from, source) != dos::code::success || !source.exists) return 0;
    if (drives.locate(to, target) != dos::code::success || !target.exists) return 0;
    struct stat source_info {};
    struct stat target_info {};
    if (platform::host_io().stat(source.beneath, source_info) != 0) {
        return copy_result::source_not_opened;
    }
    if (platform::host_io().stat(target.beneath, target_info) != 0) {
        return copy_result::target_not_created;
    }
    const bool same =
        source_info.st_dev == target_info.st_dev && source_info.st_ino == target_info.st_ino;
    return same ? copy_result::same_file : 0;
}

namespace {

// Copies `length` bytes block by block: 0, or the first read or write
// failure. The length is the source's size taken at open, so that a read
// error is never mistaken for the end of the file (both come back as 100).
int copy_blocks(dos::DosFile& source, dos::DosFile& target, std::int64_t length) {
    const auto block = std::make_unique_for_overwrite<unsigned char[]>(copy_block_size);
    while (length > 0) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::int64_t>(length, copy_block_size));
        if (const int result = source.read(block.get(), count); result != dos::code::success) {
            return result;
        }
        if (const int result = target.write(block.get(), count); result != dos::code::success) {
            return result;
        }
        length -= static_cast<std::int64_t>(count);
    }
    return dos::code::success;
}

}  // namespace

bool EXIST(std::string_view path) {
    // get_attributes refuses wildcards (2 or 3), as DOS does for one file.
    std::uint8_t attributes = 0;
    return dos::get_attributes(path, attributes) == dos::code::success &&
           (attributes & (dos::attribute::directory | dos::attribute::volume_label)) == 0;
}

std::string FILE_NAME(std::string_view path) {
    const std::string_view name = last_name(path);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string FILE_EXT(std::string_view path) {
    const std::string_view name = last_name(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string FILE_DIRECTORY(std::string_view path) {
    std::string_view directory = without_drive(path);
    directory.remove_suffix(last_name(path).size());
    if (directory.empty()) return {};
    while (directory.size() > 1 && is_separator(directory.back())) directory.remove_suffix(1);
    return is_separator(directory.back()) ? std::string(1, '\\') : std::string(directory);
}

// A failed read in the middle of the copy also gives short_write: the target
// is then short just the same, and the callers treat it alike (erase it).
int COPYFILE(std::string_view from, std::string_view to) {
    if (const int result = copy_target_check(from, to); result != 0) return result;
    dos::DosFile source;
    std::int64_t length = 0;
    if (dos::open_file(from, dos::OpenMode::read, source) != dos::code::success ||
        source.size(length) != dos::code::success) {
        return copy_result::source_not_opened;
    }
    dos::DosFile target;
    if (dos::create_file(to, target) != dos::code::success) return copy_result::target_not_created;
    const int copied = copy_blocks(source, target, length);
    // A failed close may have lost the last bytes: the target is short too.
    const int closed = target.close();
    return copied == dos::code::success && closed == dos::code::success ? copy_result::done
                                                                        : copy_result::short_write;
}

bool PRINTER_READY() { return dos::printer_ready(); }

}  // namespace zarn::toolkit
