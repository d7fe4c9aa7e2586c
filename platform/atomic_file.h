#pragma once
// Files that must be replaced whole (a colour file, a settings file, a merge
// output, a restored table): the new bytes never overwrite the old ones in
// place, so that a full disk, an I/O error or a crash midway leaves the old
// file as it was.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/host_io.h"

namespace zarn::platform {

// Writes `contents` as the whole file `path`: to a temporary name in the same
// directory (hidden, with a leading dot, so that no DOS program ever sees
// it), synced to the disk, then put in place of the old file in one step,
// after which the directory is synced so that the new name survives a crash.
// The new file gets `mode` (less the umask). 0, or -1 with errno as the
// failing step left it; the temporary is removed then, and the old file is
// untouched.
int write_file_atomically(const BeneathPath& path, std::string_view contents, mode_t mode);
// The same for a host path, whose directory is taken as it is (links and
// all): the installation's own files.
int write_file_atomically(const std::string& host_path, std::string_view contents, mode_t mode);

// Puts the file `from` in place of `to` in one step (replacing it when it
// exists), then syncs the directory of `to`. 0, or -1 with errno (nothing
// moved).
int replace_atomically(const BeneathPath& from, const BeneathPath& to);

}  // namespace zarn::platform
