#pragma once
// Copies onto a name the user keeps, on any drive, the diskettes included,
// that never leave part of a file under a real name: the bytes go to a
// temporary name in the target's directory, are synced to the disk, and only
// then take the target's place in one step. A copy cut off at any moment (a
// kill, a full diskette, a read error, a pulled diskette) leaves under the
// target's name the old file or the new one, whole.
//
// Results are COPYFILE's (toolkit/files.h).

#include <functional>
#include <span>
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

// One file of a set copy.
struct FileCopy {
    std::string_view from;
    std::string_view to;
};

// Called as each file of a set is about to be copied (to say so on the
// screen); a copy made again calls it again.
using CopyStarting = std::function<void(const FileCopy&)>;

// Copies a set of files that belong together (a survey's ".DAY" and ".END"),
// replacing the targets that exist, as one set (staged_copies.h): every file
// goes to its temporary, synced, first, and only when all are there do they
// replace their targets, one right after another. The first failure is the
// result, as copy_to_temporary's; a refused replace is 3. A failure before
// the replaces leaves every target as it was and no temporary behind. Only a
// failure (or a kill) between two replaces leaves the set mixed: the files
// before it new, the rest old, each whole.
int copy_set(std::span<const FileCopy> set, const CopyStarting& starting = nullptr);

// copy_set onto a diskette, which is small; the targets are on one disk.
// Where the diskette has no room for the new copies beside the old files of
// their names but would have room in their place, the old files are erased
// (the user has asked to replace them), in the set's order, and the set
// copied again. Even then no real name ever holds a partial file, and an
// old file is never left beside a new one of the set (but between the
// replaces, as in copy_set); should an erase or that second copy fail, the
// names already erased are gone. A set that cannot fit either way fails (4)
// with the old files whole. Not for a copy from a diskette: its old files are the
// ones the user works with, and a read error of the diskette in the second
// copy would lose them.
int copy_set_to_diskette(std::span<const FileCopy> set, const CopyStarting& starting = nullptr);

// copy_set of the one file: on a failure `to` is as it was.
int safe_copy(std::string_view from, std::string_view to);

// copy_set_to_diskette of the one file: where the diskette has room for the
// new copy only in the old file's place, the old file makes room for it; a
// copy that cannot fit either way fails (4) with the old file whole.
int copy_to_diskette(std::string_view from, std::string_view to);

}  // namespace zarn::common
