#pragma once
// Several files put in place of the files of their names as one set: after
// a failure at any step every name holds what it held before (its old file,
// or no file), and only after a success does every name hold its new file.
//
// Each new file is complete and synced under a temporary name of its
// target's directory. Then:
//   1. each target that exists is copied whole to a temporary of its own
//      (created exclusively): the old file, kept;
//   2. each new file takes its target's place by dos::replace_file, one
//      after another;
//   3. on success the kept copies are erased; on a failure in step 1 or 2
//      each target already replaced gets its kept copy back (synced, then
//      put in place by replace_file), or is erased when it had no old file,
//      and every temporary left is erased.
// The old files are copied rather than renamed aside, so that no name is
// ever without its file between two steps; a kept copy is synced only when
// it is put back, so a merge that succeeds pays for no sync of it.
//
// A run cut off (killed, the power gone) leaves under every name a whole
// file, never a part of one, and the temporaries, which the next run's
// dos::remove_stale_temporaries erases:
//   - before step 2 begins: every target old;
//   - in step 2, or while old files are put back after a failure: the
//     targets replaced so far new, the others old. Only that stretch of a
//     few renames can leave the set mixed; the merge has not erased its
//     survey files by then, so merging them again gives the whole new set;
//   - after step 2: every target new.

#include <string>
#include <vector>

namespace zarn::merge {

struct Replacement {
    std::string temporary;  // the complete new file
    std::string target;     // the name it is to take
};

// Puts the set in place, in its order, as above. The temporaries are taken
// over: they are the targets after a success and erased after a failure.
// 0, or the code of the first copy, sync, replace or look at a file that
// failed.
int replace_as_one(const std::vector<Replacement>& replacements);

}  // namespace zarn::merge
