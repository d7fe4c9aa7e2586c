#pragma once
// Copies that are put in place as one set: every file is copied to a
// temporary beside its target first, and only once all of them are there,
// whole and synced, do they replace their targets, one right after another.
// A failure before the replaces leaves every target as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::common {

class StagedCopies {
public:
    StagedCopies() = default;
    // The temporaries that were not put in place are erased.
    ~StagedCopies();
    StagedCopies(const StagedCopies&) = delete;
    StagedCopies& operator=(const StagedCopies&) = delete;

    // Copies `from` to a new temporary in `to`'s directory and syncs it, with
    // the results of copy_to_temporary (3 among them when `to` could never be
    // replaced, so that the replaces meet no such refusal). A dBASE table
    // (`is_table`) must then open as a whole table by the table engine's
    // checks (TB_OPENDBF), or its copy fails with the engine's code (501 for
    // a header or a record count the file cannot hold). A failed copy leaves
    // no temporary; `to` is not touched either way.
    int stage(std::string_view from, std::string_view to, bool is_table);

    // Puts every staged copy in place of its target, in the order staged,
    // each in one step (dos::replace_file). 0; or, when a replace fails, 3:
    // the copies before it are in place, it and those after it are not, and
    // their targets stay as they were. Every name holds a whole file
    // throughout.
    int put_in_place();

private:
    struct Staged {
        std::string temporary;
        std::string target;
    };
    std::vector<Staged> staged_;
    std::size_t placed_ = 0;  // how many of staged_ are in place
};

}  // namespace zarn::common
