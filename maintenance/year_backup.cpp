// Choice 2: the year backup. The seasons table and the year's meter and
// recreation-use tables, each with its index, are copied from the project's
// "SeasData" to the root of a diskette; on request, behind the backup
// password, the year's four files are then deleted from the project.
//
// The password is the setting BACKUP_DELETE_PASSWORD_HASH, a crypt(3) hash
// (as mkpasswd makes one). An empty or missing hash never matches, and
// neither does an empty entry (what Esc gives), so without a hash nothing is
// ever deleted.
//
// Each file keeps its own copy result. The copies run as they always have
// (the meter files only after a good seasons table, the recreation-use files
// only after a good meter table; an index whose copy comes out short takes
// the backup made so far off the diskette). The year's four files are then
// deleted from the project only when all four copies gave 0: the year goes
// as one or stays as one, a failed copy never leads to the deletion of any
// of its files, and the files are deleted by name, never by a mask that
// could take others. A failed seasons copy alone does not keep the year:
// the year's own files are on the diskette, whole. The code shown is the
// first failure's own. Only two digits are taken as a year, since the year
// goes into the names and masks.

#include <array>
#include <optional>
#include <string>

#include "common/entry_checks.h"
#include "common/globals.h"
#include "common/matching_files.h"
#include "common/project_paths.h"
#include "common/safe_copy.h"
#include "common/userint3.h"
#include "maintenance/disk_prompts.h"
#include "maintenance/operations.h"
#include "maintenance/year_files.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::maintenance {

namespace {

constexpr std::string_view password_setting = "BACKUP_DELETE_PASSWORD_HASH";

constexpr const char* wrong_password = "Password does not match.  ";
constexpr const char* not_deleted =
    "There was an error during file copy.  Those files are not deleted.  Press ENTER to "
    "continue.  ";

// The result a table gets that is not in the project: nothing is copied.
constexpr int not_in_project = 1;

// The copy results of a table and its index; none when a copy was not
// tried.
struct TableCopy {
    std::optional<int> table;
    std::optional<int> index;
};

class YearBackup {
public:
    explicit YearBackup(const YearEntry& entry)
        : seasonal_(common::SEASPATH()),
          diskette_(entry.drive + ":"),
          tables_(year_tables(entry.year)) {}

    // The copies, in the order and under the conditions they have always
    // had, after what a cut-off backup left on the diskette under temporary
    // names has gone.
    void copy_all() {
        dos::remove_stale_temporaries(diskette_ + "\\");
        copy_table(0);
        for (std::size_t table = 1; table < year_table_count; ++table) {
            if (copies_[table - 1].table == 0) copy_table(table);
        }
    }

    // The first copy that failed, table before index, in copy order.
    std::optional<int> first_failure() const {
        for (const TableCopy& copy : copies_) {
            for (const std::optional<int>& result : {copy.table, copy.index}) {
                if (result && *result != 0) return result;
            }
        }
        return std::nullopt;
    }

    // Deletes the year's four files from the project when every one of
    // them was copied with 0; true when they went. Otherwise none is
    // deleted. The seasons table is never deleted.
    bool delete_year_tables() const {
        for (std::size_t table = 1; table < year_table_count; ++table) {
            const TableCopy& copy = copies_[table];
            if (copy.table != 0 || copy.index != 0) return false;
        }
        for (std::size_t table = 1; table < year_table_count; ++table) {
            common::DELETEMATCHINGFILES(seasonal_, table_file(tables_[table]));
            common::DELETEMATCHINGFILES(seasonal_, index_file(tables_[table]));
        }
        return true;
    }

private:
    int copy_file(const std::string& name) const {
        return common::copy_to_diskette(seasonal_ + "\\" + name, diskette_ + "\\" + name);
    }

    // A table, then its index whatever the table gave. An index that came
    // out short takes this table's and every earlier table's files off the
    // diskette.
    void copy_table(std::size_t table) {
        TableCopy& copy = copies_[table];
        if (!toolkit::EXIST(seasonal_ + "\\" + table_file(tables_[table]))) {
            copy.table = not_in_project;
            return;
        }
        copy.table = copy_file(table_file(tables_[table]));
        copy.index = copy_file(index_file(tables_[table]));
        if (copy.index != toolkit::copy_result::short_write) return;
        for (std::size_t erased = 0; erased <= table; ++erased) {
            common::DELETEMATCHINGFILES(diskette_, tables_[erased] + ".*");
        }
    }

    std::string seasonal_;
    std::string diskette_;
    std::array<std::string, year_table_count> tables_;
    std::array<TableCopy, year_table_count> copies_{};
};

bool year_has_tables(std::string_view year) {
    if (!common::is_two_digit_year(year)) return false;
    const std::array<std::string, year_table_count> tables = year_tables(year);
    const std::string seasonal = common::SEASPATH() + "\\";
    return toolkit::EXIST(seasonal + table_file(tables[1])) &&
           toolkit::EXIST(seasonal + table_file(tables[2]));
}

bool deletion_asked() {
    const common::FBATTRREC frame = common::GLOBALS->ATTR(common::FRAME);
    toolkit::MKWIN(20, 11, 51, 13, frame.FG, frame.BG, toolkit::frame::single);
    const bool asked = common::YES(21, 12, "Delete files after backup");
    toolkit::RMWIN();
    return asked;
}

}  // namespace

void BACKUPSEASONAL() {
    const std::optional<YearEntry> entry = ask_drive_and_year("Year to backup ");
    if (!entry) return;
    if (!year_has_tables(entry->year)) {
        show_year_not_found(entry->year);
        return;
    }
    const bool delete_after = deletion_asked();
    if (delete_after && !common::password_given(20, 16, password_setting)) {
        show_message(common::ALERT, wrong_password, 30);
        return;
    }

    YearBackup backup(*entry);
    backup.copy_all();
    const bool all_deleted = delete_after && backup.delete_year_tables();
    const std::optional<int> failure = backup.first_failure();
    if (!failure) return;
    if (delete_after && !all_deleted) {
        show_message(common::ERROR, not_deleted, 40);
    } else {
        show_copy_error(*failure);
    }
}

}  // namespace zarn::maintenance
