/*
 * Stages files as temporaries and later moves them over their targets, with placed_ dividing the
 * list into copies already in place and those the destructor must still erase.
 */
#include "common/staged_copies.h"

#include "common/safe_copy.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"

namespace zarn::common {

namespace {

// The table engine's own checks of a whole table: the file opens as one,
// and closes again untouched.
int check_whole_table(const std::string& path) {
    engine::DFILE table;
    if (const int opened = engine::TB_OPENDBF(path, engine::TBLSINGLE, table); opened != 0) {
        return opened;
    }
    return engine::TB_CLOSEDBF(table);
}

}  // namespace

StagedCopies::~StagedCopies() {
    for (std::size_t left = placed_; left < staged_.size(); ++left) {
        dos::erase_file(staged_[left].temporary);
    }
}

int StagedCopies::stage(std::string_view from, std::string_view to, bool is_table) {
    std::string temporary;
    if (const int copied = copy_to_temporary(from, to, temporary); copied != 0) {
        return copied;
    }
    if (is_table) {
        if (const int checked = check_whole_table(temporary); checked != 0) {
            // Not yet in staged_, so the destructor would miss this temporary; it has to be erased
            // here.
            dos::erase_file(temporary);
            return checked;
        }
    }
    staged_.push_back({std::move(temporary), std::string(to)});
    return toolkit::copy_result::done;
}

int StagedCopies::put_in_place() {
    // placed_ advances only after a successful replace. With three copies staged and the second
    // refused, it stays at 1: the destructor then erases the second and third temporaries, and
    // another call would start again at the second.
    for (; placed_ < staged_.size(); ++placed_) {
        const Staged& copy = staged_[placed_];
        if (dos::replace_file(copy.temporary, copy.target) != dos::code::success) {
            return toolkit::copy_result::target_not_created;
        }
    }
    return toolkit::copy_result::done;
}

}  // namespace zarn::common
