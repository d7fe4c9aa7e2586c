// The year backup, in-process on the headless presenter: what lands on the
// diskette, what is deleted from the project and what is shown, for a good
// backup, a refused password, entries that name no year or no drive, and a
// diskette that fails at each of the six copies.

#include <errno.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/operations.h"
#include "platform/host_io.h"
#include "platform/password.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/scoped_variable.h"

namespace zarn::testing {
namespace {

constexpr const char* delete_question = "Delete files after backup? ";
constexpr const char* wrong_password = "Password does not match.";
// The messages scroll through a field of 40 characters: their starts show.
constexpr const char* not_deleted = "There was an error during file copy.  Th";

class YearBackup : public MaintenanceTest {
protected:
    YearBackup() {
        make_year_tables("26");
        // Files of the project that no backup of 26 takes.
        system_.write_file(std::string(seasonal_dir) + "/METER26.BAK", "an old copy");
        system_.write_file(std::string(seasonal_dir) + "/METER25.DBF", "year 25");
        project_ = files_in(seasonal_dir);
    }

    // The backup to A: of 26, without or with the deletion (and BRAMTOK),
    // then a key for any message.
    std::string back_up(bool with_deletion) {
        return run(std::string("a<Enter>26<Enter>") +
                       (with_deletion ? "y<Enter>BRAMTOK<Enter>" : "n<Enter>") + "<Enter>",
                   maintenance::BACKUPSEASONAL);
    }

    // The project's files after the deletion of the year's four.
    Files project_without_the_year() const {
        Files left = project_;
        for (const char* name : {"METER26.DBF", "METER26.NDX", "RECUSE26.DBF", "RECUSE26.NDX"}) {
            left.erase(name);
        }
        return left;
    }

    Files project_;
};

TEST_F(YearBackup, SixFilesGoToTheDiskette) {
    const std::string shown = back_up(false);
    EXPECT_TRUE(contains(shown, "Disk in drive: "));
    EXPECT_TRUE(contains(shown, "Year to backup "));
    EXPECT_TRUE(contains(shown, delete_question));
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_TRUE(
        same_files(files_in("A"), only(project_, {"SEASONS.DBF", "SEASONS.NDX", "METER26.DBF",
                                                  "METER26.NDX", "RECUSE26.DBF", "RECUSE26.NDX"})));
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
}

// Only the four files of the year, by name, are deleted: the seasons table
// stays, and so do the files that merely match "Meter26.*".
TEST_F(YearBackup, TheYearsFourFilesAreDeletedWithThePassword) {
    const std::string shown = back_up(true);
    EXPECT_TRUE(contains(shown, "Password "));
    EXPECT_FALSE(contains(shown, "BRAMTOK")) << "the password was shown";
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_EQ(files_in("A").size(), 6u);
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_without_the_year()));
}

TEST_F(YearBackup, ARefusedPasswordCopiesAndDeletesNothing) {
    const std::string bramtok = platform::make_password_hash("BRAMTOK");
    const struct {
        const char* entry;
        std::optional<std::string> hash;
    } cases[] = {
        {"bramtok<Enter>", bramtok},
        {"Bramtok<Enter>", bramtok},
        {"BRAMTO<Enter>", bramtok},
        {"BRAMTOKXYZ<Enter>", bramtok},  // ten characters
        {"<Enter>", bramtok},
        {"BRAMTOK<Esc>", bramtok},
        {"<Esc>", platform::make_password_hash("")},
        {"BRAMTOK<Enter>", ""},
        {"BRAMTOK<Enter>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + ", hash '" + c.hash.value_or("(none)") + "'");
        ScopedVariable hash("ZARN_BACKUP_DELETE_PASSWORD_HASH", c.hash);
        const std::string shown =
            run(std::string("a<Enter>26<Enter>y<Enter>") + c.entry + "<Enter>",
                maintenance::BACKUPSEASONAL);
        EXPECT_TRUE(contains(shown, wrong_password)) << shown;
        EXPECT_TRUE(files_in("A").empty());
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

// Only two digits naming a year with both tables go on; "*" or "??" would
// otherwise widen the masks to every year.
TEST_F(YearBackup, AYearThatNamesNoTablesIsNotFound) {
    system_.write_file(std::string(seasonal_dir) + "/METER24.DBF", "a meter table alone");
    for (const char* decoy : {"Meter5.dbf", "RecUse5.dbf", "MeterAB.dbf", "RecUseAB.dbf"}) {
        system_.write_file(std::string(seasonal_dir) + "/" + decoy, "decoy");
    }
    project_ = files_in(seasonal_dir);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"<Enter>", "Files for year  were not found."},
        {"5<Enter>", "Files for year 5 were not found."},
        {"ab<Enter>", "Files for year ab were not found."},
        {"*<Enter>", "Files for year * were not found."},
        {"?"
         "?<Enter>",
         "Files for year ?"
         "? were not found."},
        {"24<Enter>", "Files for year 24 were not found."},
        {"25<Enter>", "Files for year 25 were not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string shown = run(std::string("a<Enter>") + c.typed + "y<Enter>BRAMTOK<Enter>",
                                      maintenance::BACKUPSEASONAL);
        EXPECT_TRUE(contains(shown, c.shown)) << shown;
        EXPECT_FALSE(contains(shown, delete_question));
        EXPECT_TRUE(files_in("A").empty());
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

TEST_F(YearBackup, EscAtEitherPromptDoesNothing) {
    for (const char* script : {"<Esc>", "a<Esc>", "a<Enter><Esc>", "a<Enter>26<Esc>"}) {
        SCOPED_TRACE(script);
        const std::string shown = run(script, maintenance::BACKUPSEASONAL);
        EXPECT_FALSE(contains(shown, delete_question));
        EXPECT_TRUE(files_in("A").empty());
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

// A drive entry that is no drive, or a diskette drive whose folder is gone:
// the seasons table's copy fails with 3, nothing else is tried, nothing is
// deleted.
TEST_F(YearBackup, ADriveThatIsNotThereFailsTheFirstCopy) {
    const struct {
        const char* name;
        const char* typed;
        bool remove_drive_a;
    } cases[] = {
        {"no entry", "<Enter>", false},
        {"a digit", "1<Enter>", false},
        {"an unmapped drive", "e<Enter>", false},
        {"a drive whose folder is gone", "a<Enter>", true},
    };
    for (const auto& c : cases) {
        for (const bool with_deletion : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (with_deletion ? ", deletion asked" : ""));
            if (c.remove_drive_a) std::filesystem::remove_all(system_.drive_a());
            const std::string shown =
                run(std::string(c.typed) + "26<Enter>" +
                        (with_deletion ? "y<Enter>BRAMTOK<Enter>" : "n<Enter>") + "<Enter>",
                    maintenance::BACKUPSEASONAL);
            if (with_deletion) {
                EXPECT_TRUE(contains(shown, not_deleted)) << shown;
            } else {
                EXPECT_TRUE(shows_copy_error(shown, 3)) << shown;
            }
            EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
            if (c.remove_drive_a) std::filesystem::create_directory(system_.drive_a());
            EXPECT_TRUE(files_in("A").empty());
        }
    }
}

TEST_F(YearBackup, WithoutASeasonsTableNothingIsCopied) {
    std::filesystem::remove(system_.host(std::string(seasonal_dir) + "/Seasons.dbf"));
    project_ = files_in(seasonal_dir);
    EXPECT_TRUE(shows_copy_error(back_up(false), 1));
    EXPECT_TRUE(files_in("A").empty());
    EXPECT_TRUE(contains(back_up(true), not_deleted));
    EXPECT_TRUE(files_in("A").empty());
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
}

// One copy fails: the diskette refuses one write of the file (full, until
// the erasures that follow make room; code 4), or a folder stands there
// under its name (code 3, and nothing is erased from the diskette). Each
// copy keeps its own result, the others run as their conditions allow, and
// a requested deletion takes the year's four files only when all four of
// their copies gave 0.
TEST_F(YearBackup, EachCopyThatFails) {
    enum Fault { full = 4, folder = 3 };  // each by the code its copy gives
    const std::vector<int> first_write = first_block_calls(project_);
    const struct {
        Fault fault;
        std::size_t failing;                         // the file whose copy fails
        std::initializer_list<const char*> on_disk;  // left on the diskette
        bool year_deleted;                           // when asked
    } cases[] = {
        // The seasons table: its index is still copied, the year is not.
        {full, 0, {"SEASONS.NDX"}, false},
        {folder, 0, {"SEASONS.NDX"}, false},
        // Its short index takes the seasons files off; the year still goes,
        // and a requested deletion takes place.
        {full, 1, {"METER26.DBF", "METER26.NDX", "RECUSE26.DBF", "RECUSE26.NDX"}, true},
        {folder,
         1,
         {"SEASONS.DBF", "METER26.DBF", "METER26.NDX", "RECUSE26.DBF", "RECUSE26.NDX"},
         true},
        // The meter table: the recreation-use files are not tried.
        {full, 2, {"SEASONS.DBF", "SEASONS.NDX", "METER26.NDX"}, false},
        {folder, 2, {"SEASONS.DBF", "SEASONS.NDX", "METER26.NDX"}, false},
        // Its short index takes the seasons and meter files off; the
        // recreation-use files are copied whole, yet stay in the project.
        {full, 3, {"RECUSE26.DBF", "RECUSE26.NDX"}, false},
        {folder,
         3,
         {"SEASONS.DBF", "SEASONS.NDX", "METER26.DBF", "RECUSE26.DBF", "RECUSE26.NDX"},
         false},
        // The meter files copied whole stay with the failed recreation-use
        // table.
        {full,
         4,
         {"SEASONS.DBF", "SEASONS.NDX", "METER26.DBF", "METER26.NDX", "RECUSE26.NDX"},
         false},
        {folder,
         4,
         {"SEASONS.DBF", "SEASONS.NDX", "METER26.DBF", "METER26.NDX", "RECUSE26.NDX"},
         false},
        // The last short index takes every file off.
        {full, 5, {}, false},
        {folder,
         5,
         {"SEASONS.DBF", "SEASONS.NDX", "METER26.DBF", "METER26.NDX", "RECUSE26.DBF"},
         false},
    };
    for (const auto& c : cases) {
        for (const bool with_deletion : {false, true}) {
            SCOPED_TRACE(std::string(year_26_files[c.failing]) +
                         (c.fault == full ? " on a full diskette" : " a folder") +
                         (with_deletion ? ", deletion asked" : ""));
            rewrite_folder("A", {});
            rewrite_folder(seasonal_dir, project_);
            FaultyHostIo diskette;
            if (c.fault == full) {
                diskette.fail(HostOp::write, ENOSPC, first_write[c.failing]);
            } else {
                system_.make_directory(std::string("A/") + year_26_files[c.failing]);
            }
            std::string shown;
            {
                platform::ScopedHostIo installed(diskette);
                shown = back_up(with_deletion);
            }
            EXPECT_TRUE(same_files(files_in("A"), only(project_, c.on_disk)));
            if (with_deletion && c.year_deleted) {
                EXPECT_TRUE(same_files(files_in(seasonal_dir), project_without_the_year()));
            } else {
                EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
            }
            if (with_deletion && !c.year_deleted) {
                EXPECT_TRUE(contains(shown, not_deleted)) << shown;
            } else {
                EXPECT_TRUE(shows_copy_error(shown, c.fault)) << shown;
            }
        }
    }
}

// A diskette full from the start: nothing is left on it.
TEST_F(YearBackup, AFullDisketteKeepsNoPartialFile) {
    FaultyHostIo diskette;
    diskette.fill_disk_after(100);
    std::string shown;
    {
        platform::ScopedHostIo installed(diskette);
        shown = back_up(true);
    }
    EXPECT_TRUE(contains(shown, not_deleted)) << shown;
    EXPECT_TRUE(files_in("A").empty());
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
}

// A backup over an older one on a diskette with room for the seasons files
// and the meter index, not the meter table: the table's older copy stays
// whole beside the new files, the recreation-use files (not copied after a
// failed meter table) keep theirs, and what a cut-off backup left under a
// temporary name goes.
TEST_F(YearBackup, AFullDisketteKeepsTheOlderBackupWhole) {
    Files older;
    for (const char* name : year_26_files) older[name] = std::string("older ") + name;
    Files on_diskette = older;
    on_diskette["~Z00C0DE.TMP"] = "half of a copy that was cut off";
    rewrite_folder("A", on_diskette);
    const Files project = files_in(seasonal_dir);
    FaultyHostIo diskette;
    diskette.fill_disk_after(project.at("SEASONS.DBF").size() + project.at("SEASONS.NDX").size() +
                             project.at("METER26.NDX").size() + 50);
    std::string shown;
    {
        platform::ScopedHostIo installed(diskette);
        shown = back_up(false);
    }
    EXPECT_TRUE(shows_copy_error(shown, 4)) << shown;
    Files expected = older;
    for (const char* name : {"SEASONS.DBF", "SEASONS.NDX", "METER26.NDX"}) {
        expected[name] = project.at(name);
    }
    EXPECT_TRUE(same_files(files_in("A"), expected));
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
}

}  // namespace
}  // namespace zarn::testing
