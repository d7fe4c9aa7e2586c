#include "maintenance/replacing_copy.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"

namespace zarn::maintenance {

namespace {

constexpr int most_temporary_names = 1000;

// The directory part of a DOS path, with its separator or drive colon:
// "PROJ1\SeasData\" of "PROJ1\SeasData\Seasons.dbf", "A:" of "A:X.DAT".
std::string directory_part(std::string_view path) {
    const std::size_t end = path.find_last_of("\\/:");
    return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

// A name in `directory` that nothing stands under now: "ZCOPY000.TMP" and on.
// None when all are taken.
std::optional<std::string> unused_name(const std::string& directory) {
    for (int number = 0; number < most_temporary_names; ++number) {
        char name[16] = {};
        std::snprintf(name, sizeof name, "ZCOPY%03d.TMP", number);
        std::uint8_t attributes = 0;
        const std::string candidate = directory + name;
        if (dos::get_attributes(candidate, attributes) != dos::code::success) return candidate;
    }
    return std::nullopt;
}

// Flushes the finished copy to the disk before it replaces anything.
int sync_file(const std::string& path) {
    dos::DosFile file;
    if (const int opened = dos::open_file(path, dos::OpenMode::read, file); opened != 0) {
        return opened;
    }
    const int synced = file.sync();
    const int closed = file.close();
    return synced != dos::code::success ? synced : closed;
}

}  // namespace

int replacing_copy(std::string_view from, std::string_view to) {
    if (const int checked = toolkit::copy_target_check(from, to); checked != 0) return checked;
    const std::optional<std::string> temporary = unused_name(directory_part(to));
    if (!temporary) return toolkit::copy_result::target_not_created;

    int result = toolkit::COPYFILE(from, *temporary);
    if (result == toolkit::copy_result::done && sync_file(*temporary) != dos::code::success) {
        result = toolkit::copy_result::short_write;
    }
    if (result == toolkit::copy_result::done &&
        dos::replace_file(*temporary, to) != dos::code::success) {
        result = toolkit::copy_result::target_not_created;
    }
    // Whatever a failed copy left under the temporary name goes; a name that
    // was never made gives 2 here, which is as good.
    if (result != toolkit::copy_result::done) dos::erase_file(*temporary);
    return result;
}

}  // namespace zarn::maintenance
