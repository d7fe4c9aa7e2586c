// Choice 3: the year restore. The seasons table and the year's meter and
// recreation-use tables found on the diskette, each with its index, are
// copied back into the project's "SeasData", over the files there.
//
// Every copy replaces its project file only once it is complete
// (common/safe_copy.h), so a failed copy leaves the project's file as it was.
// The first failure is the one reported; a diskette without any of the three
// tables reports 1; only two digits are taken as a year, and any other entry
// copies nothing.

#include <optional>
#include <string>

#include "common/entry_checks.h"
#include "common/project_paths.h"
#include "common/safe_copy.h"
#include "maintenance/disk_prompts.h"
#include "maintenance/operations.h"
#include "maintenance/year_files.h"
#include "toolkit/files.h"

namespace zarn::maintenance {

namespace {

// What the restore reports when the diskette holds none of the tables.
constexpr int nothing_to_restore = 1;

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
    std::optional<int> first_failure;
    bool any_table = false;
    const auto restore = [&](const std::string& name) {
        const int copied = common::safe_copy(diskette + name, seasonal + name);
        if (copied != toolkit::copy_result::done && !first_failure) first_failure = copied;
    };
    for (const std::string& table : year_tables(entry->year)) {
        if (!toolkit::EXIST(diskette + table_file(table))) continue;
        any_table = true;
        restore(table_file(table));
        restore(index_file(table));
    }
    if (!any_table) first_failure = nothing_to_restore;
    if (first_failure) show_copy_error(*first_failure);
}

}  // namespace zarn::maintenance
