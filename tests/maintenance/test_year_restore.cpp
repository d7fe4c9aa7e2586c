// The year restore, in-process on the headless presenter: the tables found
// on the diskette replace the project's, a failed copy leaves the project's
// file as it was, and the first failure is the one reported.

#include <errno.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "maintenance/operations.h"
#include "platform/host_io.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::testing {
namespace {

class YearRestore : public MaintenanceTest {
protected:
    // The diskette holds a backup of 26 (the first set of records); the
    // project has since changed (the second).
    YearRestore() {
        make_year_tables("26", '1');
        backup_ = files_in(seasonal_dir);
        for (const auto& [name, bytes] : backup_) system_.write_file("A/" + name, bytes);
        make_year_tables("26", '2');
        project_ = files_in(seasonal_dir);
    }

    std::string restore(const std::string& keys = "a<Enter>26<Enter>") {
        return run(keys + "<Enter>", maintenance::RESTORESEASONAL);
    }

    // Takes files off the diskette.
    void remove_from_diskette(std::initializer_list<const char*> names) const {
        for (const char* name : names) std::filesystem::remove(system_.host("A/") + name);
    }

    // The project with the listed files as the diskette has them.
    Files project_with(std::initializer_list<const char*> restored) const {
        Files expected = project_;
        for (const char* name : restored) expected[name] = backup_.at(name);
        return expected;
    }

    Files backup_;
    Files project_;
};

TEST_F(YearRestore, TheDisketteReplacesTheProjectsTables) {
    ASSERT_FALSE(same_files(project_, backup_));
    const std::string shown = restore();
    EXPECT_TRUE(contains(shown, "What year to restore ")) << shown;
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_TRUE(same_files(files_in(seasonal_dir), backup_));
    EXPECT_TRUE(same_files(files_in("A"), backup_));
}

TEST_F(YearRestore, OnlyTheYearsTablesRestoreSilently) {
    remove_from_diskette({"SEASONS.DBF", "SEASONS.NDX"});
    const std::string shown = restore();
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_with({"METER26.DBF", "METER26.NDX",
                                                                 "RECUSE26.DBF", "RECUSE26.NDX"})));
}

// The seasons table goes with any year.
TEST_F(YearRestore, AYearWithoutTablesRestoresTheSeasons) {
    const std::string shown = restore("a<Enter>25<Enter>");
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_with({"SEASONS.DBF", "SEASONS.NDX"})));
}

// The first failure is reported, whatever the later copies gave; a table
// without its index on the diskette is restored all the same.
TEST_F(YearRestore, TheFirstFailureIsReported) {
    remove_from_diskette({"SEASONS.NDX"});
    EXPECT_TRUE(shows_copy_error(restore(), 2));
    EXPECT_TRUE(same_files(files_in(seasonal_dir),
                           project_with({"SEASONS.DBF", "METER26.DBF", "METER26.NDX",
                                         "RECUSE26.DBF", "RECUSE26.NDX"})));
}

// Nothing the restore could take: no table on the diskette, a drive entry
// that is no drive, a drive whose folder is gone.
TEST_F(YearRestore, WithoutATableOnTheDisketteItSaysOne) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"no entry", "<Enter>26<Enter>"},
        {"a digit", "1<Enter>26<Enter>"},
        {"an unmapped drive", "e<Enter>26<Enter>"},
        {"drive B, empty", "b<Enter>26<Enter>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shows_copy_error(restore(c.keys), 1));
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
    std::filesystem::remove_all(system_.drive_a());
    EXPECT_TRUE(shows_copy_error(restore(), 1));
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
}

TEST_F(YearRestore, AYearOfAnotherFormCopiesNothing) {
    // Decoys where a year used as typed would find tables.
    for (const char* decoy : {"METER5.DBF", "METERAB.DBF", "SEASONS5.DBF"}) {
        system_.write_file(std::string("A/") + decoy, "decoy");
    }
    for (const char* typed : {"", "5", "ab", "*",
                              "?"
                              "?",
                              " 6"}) {
        SCOPED_TRACE(typed);
        const std::string shown = restore(std::string("a<Enter>") + typed + "<Enter>");
        EXPECT_TRUE(contains(shown, "Files for year " + std::string(typed) + " were not found."))
            << shown;
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

TEST_F(YearRestore, EscAtEitherPromptCopiesNothing) {
    for (const char* keys : {"<Esc>", "a<Esc>", "a<Enter><Esc>", "a<Enter>26<Esc>"}) {
        SCOPED_TRACE(keys);
        run(keys, maintenance::RESTORESEASONAL);
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

// A read error on the diskette in the middle of a file: that file of the
// project stays byte for byte as it was, the others are restored, and the
// message gives the copy's 4.
TEST_F(YearRestore, AReadErrorLeavesThatProjectFileAsItWas) {
    const std::vector<int> first_read = first_block_calls(backup_);
    for (std::size_t failing = 0; failing < std::size(year_26_files); ++failing) {
        const char* name = year_26_files[failing];
        SCOPED_TRACE(name);
        rewrite_folder(seasonal_dir, project_);
        FaultyHostIo diskette;
        diskette.fail(HostOp::read, EIO, first_read[failing]);
        std::string shown;
        {
            platform::ScopedHostIo installed(diskette);
            shown = restore();
        }
        EXPECT_TRUE(shows_copy_error(shown, 4)) << shown;
        Files expected = backup_;
        expected[name] = project_.at(name);
        EXPECT_TRUE(same_files(files_in(seasonal_dir), expected));
    }
}

// A project disk that is full: every copy fails and every project file stays.
TEST_F(YearRestore, AFullDiskKeepsEveryProjectFile) {
    FaultyHostIo disk;
    disk.fill_disk_after(1000);
    std::string shown;
    {
        platform::ScopedHostIo installed(disk);
        shown = restore();
    }
    EXPECT_TRUE(shows_copy_error(shown, 4)) << shown;
    EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
}

}  // namespace
}  // namespace zarn::testing
