// The year restore, in-process on the headless presenter: the tables found
// on the diskette replace the project's as one set; a file missing from the
// diskette, a table that does not open whole, or a failure at any call
// before the replaces leaves every project file as it was, with no
// temporary behind; the first failure is the one reported.

#include <errno.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "maintenance/operations.h"
#include "platform/host_io.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"
#include "toolkit/strings.h"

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
        // The project's indexes differ from the diskette's as well.
        for (const auto& entry : std::filesystem::directory_iterator(system_.host(seasonal_dir))) {
            const std::string name = entry.path().filename().string();
            if (!toolkit::UPPER(name).ends_with(".NDX")) continue;
            std::string bytes = system_.read_file(std::string(seasonal_dir) + "/" + name);
            bytes.back() ^= 1;
            system_.write_file(std::string(seasonal_dir) + "/" + name, bytes);
        }
        project_ = files_in(seasonal_dir);
    }

    std::string restore(const std::string& keys = "a<Enter>26<Enter>") {
        return run(keys + "<Enter>", maintenance::RESTORESEASONAL);
    }

    // The project's files put back as they were, then the restore through
    // `host`.
    std::string restore_over_the_project(FaultyHostIo& host) {
        rewrite_folder(seasonal_dir, project_);
        const platform::ScopedHostIo installed(host);
        return restore();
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

// A table whose index is not on the diskette would come back beside an
// index of another time: nothing is restored, and the copy's 2 is shown.
TEST_F(YearRestore, AnIndexMissingFromTheDisketteRestoresNothing) {
    for (const char* missing : {"SEASONS.NDX", "METER26.NDX", "RECUSE26.NDX"}) {
        SCOPED_TRACE(missing);
        rewrite_folder("A", backup_);
        remove_from_diskette({missing});
        EXPECT_TRUE(shows_copy_error(restore(), 2));
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

// A table on the diskette that does not open as a whole table by the
// engine's checks (a half copy of an older backup, a header cut in its
// field descriptors, another format) is not restored, nor is anything else:
// the message gives the engine's 501.
TEST_F(YearRestore, ABrokenTableOnTheDisketteRestoresNothing) {
    const struct {
        const char* name;
        const char* table;
        std::function<std::string(std::string)> broken;
    } cases[] = {
        {"a meter table cut to half", "METER26.DBF",
         [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"a seasons table cut to half", "SEASONS.DBF",
         [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"a header cut after two field descriptors", "RECUSE26.DBF",
         [](std::string bytes) { return bytes.substr(0, 32 + 2 * 32); }},
        {"another format", "RECUSE26.DBF",
         [](std::string bytes) {
             bytes[0] = 0x04;
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rewrite_folder("A", backup_);
        system_.write_file(std::string("A/") + c.table, c.broken(backup_.at(c.table)));
        EXPECT_TRUE(shows_copy_error(restore(), 501));
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
    }
}

// What a restore cut off earlier left in "SeasData" goes the next time,
// whatever the restore then gives.
TEST_F(YearRestore, ACutOffRestoresTemporariesGo) {
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "a whole restore" : "a failed restore");
        rewrite_folder(seasonal_dir, project_);
        system_.write_file(std::string(seasonal_dir) + "/~Z3C616C.TMP", "half a table");
        system_.write_file(std::string(seasonal_dir) + "/~z00ab12.tmp", "half an index");
        if (!whole) remove_from_diskette({"METER26.NDX"});
        restore();
        EXPECT_TRUE(same_files(files_in(seasonal_dir), whole ? backup_ : project_));
    }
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

// Each call the restore makes of the host fails in turn. A failure before
// the replaces leaves every project file as it was, with the message; one
// among the replaces stops them there (3): the files put in place are the
// diskette's, those after them the project's, each whole. A call whose
// failure changes nothing (the erasure of temporaries that are not there)
// lets the whole restore through without a message. No temporary is left.
TEST_F(YearRestore, AFailureAtAnyCallKeepsEachProjectFileWhole) {
    FaultyHostIo counting;
    std::array<int, host_op_count> before_the_replaces{};
    counting.before(HostOp::replace, [&] {
        for (std::size_t op = 0; op < host_op_count; ++op) {
            before_the_replaces[op] = counting.calls(static_cast<HostOp>(op));
        }
    });
    restore_over_the_project(counting);
    ASSERT_TRUE(same_files(files_in(seasonal_dir), backup_));
    ASSERT_EQ(counting.calls(HostOp::replace), static_cast<int>(std::size(year_26_files)));
    for (std::size_t op = 0; op < host_op_count; ++op) {
        for (int nth = 1; nth <= counting.calls(static_cast<HostOp>(op)); ++nth) {
            SCOPED_TRACE("call " + std::to_string(nth) + " of host operation " +
                         std::to_string(op));
            FaultyHostIo faulty;
            faulty.fail(static_cast<HostOp>(op), EIO, nth);
            const std::string shown = restore_over_the_project(faulty);
            const Files now = files_in(seasonal_dir);
            // The files in place, in the order they are put there.
            std::size_t placed = 0;
            while (placed < std::size(year_26_files) &&
                   now.at(year_26_files[placed]) == backup_.at(year_26_files[placed])) {
                ++placed;
            }
            Files expected = project_;
            for (std::size_t file = 0; file < placed; ++file) {
                expected[year_26_files[file]] = backup_.at(year_26_files[file]);
            }
            EXPECT_TRUE(same_files(now, expected));
            const bool failed = contains(shown, "There was an error during file copy.");
            EXPECT_EQ(failed, placed < std::size(year_26_files)) << shown;
            if (nth <= before_the_replaces[op]) {
                EXPECT_TRUE(placed == 0 || !failed) << "a file was put in place";
            } else if (failed) {
                EXPECT_TRUE(shows_copy_error(shown, 3)) << shown;
            }
            if (static_cast<HostOp>(op) == HostOp::replace) {
                EXPECT_EQ(placed, static_cast<std::size_t>(nth - 1));
            }
        }
    }
}

// The project's disk fills in the middle of each file's copy: every
// project file stays, and the message gives the copy's 4.
TEST_F(YearRestore, ADiskThatFillsDuringAnyCopyKeepsEveryProjectFile) {
    std::size_t before = 0;
    for (const char* name : year_26_files) {
        SCOPED_TRACE(name);
        FaultyHostIo disk;
        disk.fill_disk_after(before + backup_.at(name).size() / 2);
        const std::string shown = restore_over_the_project(disk);
        EXPECT_TRUE(shows_copy_error(shown, 4)) << shown;
        EXPECT_TRUE(same_files(files_in(seasonal_dir), project_));
        before += backup_.at(name).size();
    }
}

}  // namespace
}  // namespace zarn::testing
