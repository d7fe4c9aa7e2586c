#pragma once
// Copies onto a name the user keeps, on any drive, the diskettes included,
// that never leave part of a file under a real name: the bytes go to a
// temporary name in the target's directory, are synced to the disk, and only
// then take the target's place in one step. A copy cut off at any moment (a
// kill, a full diskette, a read error, a pulled diskette) leaves under the
// target's name the old file or the new one, whole.
//
// Results are COPYFILE's (toolkit/files.h).

#include <string>
#include <string_view>

namespace zarn::common {

// Copies `from` into a new temporary file in the directory of `to`
// (dos::create_temporary_file) and syncs it to the disk; `temporary`
// receives its path. `to` itself is not touched: a caller that stages
// several files puts each in place with dos::replace_file once all are
// copied. 0; 1 when both names lead to one file; 2 when the source cannot be
// opened; 3 when `to` could never be replaced (a directory, a read-only file,
// a missing directory) or the temporary cannot be made; 4 when the copy came
// out short (a full disk, a read error on the way) or its sync failed. On a
// failure nothing is left: the temporary is erased (should even that fail,
// it is a hidden temporary, which the next run of the operation sweeps away).
int copy_to_temporary(std::string_view from, std::string_view to, std::string& temporary);

// Copies `from` to `to`, replacing `to` when it exists: copy_to_temporary,
// then dos::replace_file. On a failure the temporary goes and `to` is as it
// was. Results as copy_to_temporary's; a refused replace is 3.
int safe_copy(std::string_view from, std::string_view to);

// safe_copy for a copy onto a diskette, which is small: where it has no room
// for the new copy beside the old file of that name but would have room in
// its place, the old file is erased (the user has asked to replace it) and
// the copy made again. Even then no real name ever holds a partial file;
// should that second copy fail too, `to` is gone. A copy that cannot fit
// either way fails (4) with the old file whole. Not for a copy from a
// diskette: its old file is the one the user works with, and a read error
// of the diskette in the second copy would lose it.
int copy_to_diskette(std::string_view from, std::string_view to);

}  // namespace zarn::common
