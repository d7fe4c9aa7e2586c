#pragma once
// Opening a name below a directory without ever following a symbolic link
// and without ever leaving that directory, also while someone swaps a folder
// on the way for a link: every name is resolved from a descriptor held open,
// never from a host path that is looked up again.

#include <sys/types.h>

#include <string_view>

namespace zarn::platform {

// How the names are resolved.
enum class BeneathResolution {
    // The kernel resolves the whole name (openat2 with RESOLVE_BENEATH and
    // RESOLVE_NO_SYMLINKS); where it lacks openat2, the walk does.
    kernel,
    // One openat per name, each from the descriptor of the directory before
    // it, with O_NOFOLLOW (and O_DIRECTORY on the way).
    walk,
};

// Opens `relative` (names separated by "/", such as "PROJ1/InpData/S1.LFA")
// below the directory descriptor `root` with open(2)'s `flags` and `mode`;
// the descriptor is close-on-exec. A link anywhere on the way, the last name
// too, fails with ELOOP; an absolute name or a ".." that would climb out of
// `root` fails with EXDEV. Otherwise as openat(2): the descriptor, or -1 with
// errno.
int open_beneath(int root, std::string_view relative, int flags, mode_t mode,
                 BeneathResolution resolution = BeneathResolution::kernel);

}  // namespace zarn::platform
