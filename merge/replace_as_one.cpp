#include "merge/replace_as_one.h"

#include <cstdint>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"

namespace zarn::merge {

namespace {

// A copy's failure as the code the merge reports: what stopped a copy in
// the middle is most often a full disk.
int copy_failure_code(int copied) {
    switch (copied) {
        case toolkit::copy_result::source_not_opened:
            return dos::code::disk_read_error;
        case toolkit::copy_result::short_write:
            return dos::code::disk_write_error;
        default:
            return dos::code::access_denied;
    }
}

// Copies the file `target` whole to a new temporary of its directory, whose
// name `kept` receives; `kept` stays empty when there is no such file
// (or a directory, which the replace refuses).
int keep_old_file(const std::string& target, std::string& kept) {
    std::uint8_t attributes = 0;
    const int looked = dos::get_attributes(target, attributes);
    if (looked == dos::code::file_not_found) return dos::code::success;
    if (looked != dos::code::success) return looked;
    if ((attributes & dos::attribute::directory) != 0) return dos::code::success;
    std::string temporary;
    {
        dos::DosFile made;
        if (const int result = dos::create_temporary_file(target, temporary, made);
            result != dos::code::success) {
            return result;
        }
    }
    if (const int copied = toolkit::COPYFILE(target, temporary);
        copied != toolkit::copy_result::done) {
        dos::erase_file(temporary);
        return copy_failure_code(copied);
    }
    kept = temporary;
    return dos::code::success;
}

// The state of one replacement while the set is put in place.
struct Step {
    const Replacement* replacement;
    std::string kept;     // the old file's copy, when there was an old file
    bool placed = false;  // the new file has taken the target's name
};

// Puts back what the target held before its replacement: its kept copy,
// synced first, or no file. The first failure is what the caller reports; a
// failure here can only leave the new file whole in the target's place.
void put_back(Step& step) {
    if (!step.kept.empty()) {
        if (dos::sync_file(step.kept) == dos::code::success &&
            dos::replace_file(step.kept, step.replacement->target) == dos::code::success) {
            step.kept.clear();
        }
    } else {
        dos::erase_file(step.replacement->target);
    }
}

}  // namespace

int replace_as_one(const std::vector<Replacement>& replacements) {
    std::vector<Step> steps;
    steps.reserve(replacements.size());
    for (const Replacement& replacement : replacements) steps.push_back({&replacement, {}});

    int result = dos::code::success;
    for (Step& step : steps) {
        result = keep_old_file(step.replacement->target, step.kept);
        if (result != dos::code::success) break;
    }
    if (result == dos::code::success) {
        for (Step& step : steps) {
            result = dos::replace_file(step.replacement->temporary, step.replacement->target);
            if (result != dos::code::success) break;
            step.placed = true;
        }
    }
    for (Step& step : steps) {
        if (result != dos::code::success) {
            if (step.placed) {
                put_back(step);
            } else {
                dos::erase_file(step.replacement->temporary);
            }
        }
        if (!step.kept.empty()) dos::erase_file(step.kept);
    }
    return result;
}

}  // namespace zarn::merge
