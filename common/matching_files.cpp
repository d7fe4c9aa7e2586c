/*
 * Runs a directory search to its end and erases each file it returns as it goes, ending the
 * program at the first one that cannot be erased.
 */
#include "common/matching_files.h"

#include <cstdint>
#include <string>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/runtime_error.h"

namespace zarn::common {

namespace {

// Read-only, hidden, system and archive: every file, but no directory and no
// volume label.
constexpr std::uint8_t every_file = dos::attribute::read_only | dos::attribute::hidden |
                                    dos::attribute::system | dos::attribute::archive;

}  // namespace

void DELETEMATCHINGFILES(std::string_view dir, std::string_view mask) {
    const std::string directory(dir);
    dos::DirectorySearch search;
    dos::FoundEntry found;
    // Whatever code other than success ends the loop, so a search that fails and one that runs out
    // of matches are both silent.
    for (int result = search.first(directory + "\\" + std::string(mask), every_file, found);
         result == dos::code::success; result = search.next(found)) {
        const int erased = dos::erase_file(directory + "\\" + found.name);
        if (erased != dos::code::success) platform::runtime_error_end(erased);
    }
}

}  // namespace zarn::common
