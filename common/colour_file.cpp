/*
 * Collects the colour pairs in memory, foreground before background in array order, so that one
 * call writes the whole file.
 */
#include "common/colour_file.h"

#include <string>

#include "platform/dos_file.h"

namespace zarn::common {

int write_colour_file(const ATTRARRAY& attributes) {
    std::string bytes;
    for (const FBATTRREC& role : attributes) {
        bytes += static_cast<char>(role.FG);
        bytes += static_cast<char>(role.BG);
    }
    return dos::write_whole_file(COLORSFNAME, bytes);
}

}  // namespace zarn::common
