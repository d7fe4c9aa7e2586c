#pragma once
// A copy over a file the user keeps, which never destroys it: the new bytes
// go to a temporary name beside it and take its place only once complete.

#include <string_view>

namespace zarn::maintenance {

// Copies `from` to `to` with COPYFILE's results (toolkit/files.h), replacing
// `to` when it exists. The copy is made under an unused temporary name in
// `to`'s directory, synced, and then put in place of `to` in one step
// (dos::replace_file), so that a failure at any point (a full disk, a read
// error on the diskette, a refused replace) leaves `to` byte for byte as it
// was and no temporary file behind. A failed sync counts as a short write
// (4), a failed replace as a target that could not be made (3). Both names
// leading to one file give 1 and copy nothing.
int replacing_copy(std::string_view from, std::string_view to);

}  // namespace zarn::maintenance
