#pragma once
// A file copy that never leaves half a file behind.

#include <string_view>

namespace zarn::common {

// COPYFILE (toolkit/files.h), and its result; when the copy came out short
// (4: a full diskette, a read error on the way), the partial target is
// erased, since it would pass for a good copy. A partial copy that cannot be
// erased ends the program with the run-time error.
int copy_file_whole(std::string_view from, std::string_view to);

}  // namespace zarn::common
