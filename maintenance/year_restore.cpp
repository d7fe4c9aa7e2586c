// Choice 3: the year restore. The seasons table and the year's meter and
// recreation-use tables found on the diskette, each with its index, are
// copied back into the project's "SeasData", over the files there.
//
// A restore puts its files in place as one set (common/staged_copies.h): every file
// is first copied to a temporary of its own in "SeasData" and synced, and a
// table's copy must open as a whole table by the table engine's checks (a
// half copy from an older backup does not, 501). Only when every copy is
// whole are they put in place, one replace after another. A failure before
// then, a file missing from the diskette among them, leaves every project
// file as it was, so that a table never comes back beside an index of
// another time; the copies have already made sure that every target can be
// replaced. A replace that still fails (an input/output error) stops the
// replaces there: each name keeps a whole file, the diskette's up to it and
// the project's from it on. What a restore cut off earlier left in
// "SeasData" is erased before the copies.
//
// The first failure is the one reported; a diskette without any of the three
// tables reports 1; only two digits are taken as a year, and any other entry
// copies nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "common/entry_checks.h"
#include "common/project_paths.h"
#include "common/staged_copies.h"
#include "maintenance/disk_prompts.h"
#include "maintenance/operations.h"
#include "maintenance/year_files.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"

namespace zarn::maintenance {

namespace {

// What the restore reports when the diskette holds none of the tables.
constexpr int nothing_to_restore = 1;

// Whether the diskette holds the file: 0, with `present` set; a name, a
// directory or a drive that is not there is absent. A look that failed
// otherwise (a read error of the diskette) gives its code, since taking the
// table for absent would restore the others without it.
int look_for(const std::string& path, bool& present) {
    std::uint8_t attributes = 0;
    const int result = dos::get_attributes(path, attributes);
    present = result == dos::code::success && (attributes & dos::attribute::directory) == 0;
    switch (result) {
        case dos::code::success:
        case dos::code::file_not_found:
        case dos::code::path_not_found:
        case dos::code::invalid_drive:
            return dos::code::success;
        default:
            return result;
    }
}

// Copies the tables of the year found on the diskette, each with its index,
// into `set`: 0, or the first failure's code (nothing to restore among
// them).
int stage_tables(std::string_view year, const std::string& diskette, const std::string& seasonal,
                 common::StagedCopies& set) {
    const auto stage = [&](const std::string& name, bool is_table) {
        return set.stage(diskette + name, seasonal + name, is_table);
    };
    bool any_table = false;
    for (const std::string& table : year_tables(year)) {
        bool present = false;
        if (const int looked = look_for(diskette + table_file(table), present); looked != 0) {
            return looked;
        }
        if (!present) continue;
        any_table = true;
        int staged = stage(table_file(table), true);
        if (staged == 0) staged = stage(index_file(table), false);
        if (staged != 0) return staged;
    }
    return any_table ? 0 : nothing_to_restore;
}

}  // namespace

void RESTORESEASONAL() {
    const std::optional<YearEntry> entry = ask_drive_and_year("What year to restore ");
    if (!entry) return;
    if (!common::is_two_digit_year(entry->year)) {
        show_year_not_found(entry->year);
        return;
    }

    const std::string diskette = entry->drive + ":\\";
    const std::string seasonal = common::SEASPATH() + "\\";
    // What cannot be erased now stays hidden, and goes the next time.
    dos::remove_stale_temporaries(common::SEASPATH());
    common::StagedCopies set;
    int result = stage_tables(entry->year, diskette, seasonal, set);
    if (result == 0) result = set.put_in_place();
    if (result != 0) show_copy_error(result);
}

}  // namespace zarn::maintenance
