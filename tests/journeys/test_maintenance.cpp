// Tollamy's year backup, restore and PLIM diskette through whole shell runs:
// the File Maintenance menu starts the real tollamy, which works on the
// shell's own record.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/password.h"
#include "tests/journeys/shell_journey.h"
#include "tests/maintenance/year_tables.h"
#include "tests/support/scoped_variable.h"
#include "toolkit/strings.h"

namespace zarn::testing {
namespace {

using Files = std::map<std::string, std::string>;

constexpr const char* seasonal = "ZARN/PROJ1/SeasData";

class MaintenanceJourney : public ShellJourney {
protected:
    MaintenanceJourney() {
        program_.link_program(TOLLAMY_PATH, "tollamy");
        make_year_tables("PROJ1", "26", '1');
        project_ = files_in(seasonal);
    }

    // Every file of a folder below the temporary root, by upper-case name.
    Files files_in(const std::string& folder) const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(system_.host(folder))) {
            const std::string name = entry.path().filename().string();
            files[toolkit::UPPER(name)] = system_.read_file(folder + "/" + name);
        }
        return files;
    }

    Files only(std::initializer_list<const char*> names) const {
        Files chosen;
        for (const char* name : names) chosen[name] = project_.at(name);
        return chosen;
    }

    // A File Maintenance item with Tollamy's keys, then back to the main
    // menu and Exit.
    void run_item(char item, const std::string& tollamy_keys) {
        ASSERT_EQ(run_zarn(std::string("6") + item + tollamy_keys + "<Esc>7"), 0) << transcript();
    }

    Files project_;
    ScopedVariable hash_{"ZARN_BACKUP_DELETE_PASSWORD_HASH",
                         platform::make_password_hash("BRAMTOK")};
};

TEST_F(MaintenanceJourney, BackupCopiesTheSixFilesByteForByte) {
    run_item('2', "a<Enter>26<Enter>n<Enter>");
    EXPECT_NE(transcript().find("Delete files after backup? "), std::string::npos);
    EXPECT_EQ(transcript().find("*** beep"), std::string::npos) << transcript();
    EXPECT_TRUE(files_in("A") == project_);
    EXPECT_TRUE(files_in(seasonal) == project_);
}

TEST_F(MaintenanceJourney, BackupWithDeletionKeepsTheSeasonsTable) {
    run_item('2', "a<Enter>26<Enter>y<Enter>BRAMTOK<Enter>");
    EXPECT_EQ(transcript().find("BRAMTOK"), std::string::npos) << "the password was shown";
    EXPECT_TRUE(files_in("A") == project_);
    EXPECT_TRUE(files_in(seasonal) == only({"SEASONS.DBF", "SEASONS.NDX"}));
}

// A folder stands on the diskette in the meter index's place: the year's
// other files are copied, yet none of the year's files is deleted, and the
// message says so.
TEST_F(MaintenanceJourney, ABackupWithAFailedCopyDeletesNoneOfTheYear) {
    make_year_tables("PROJ1", "05", '2');
    const Files project = files_in(seasonal);
    system_.make_directory("A/METER05.NDX");
    run_item('2', "a<Enter>05<Enter>y<Enter>BRAMTOK<Enter><Enter>");
    EXPECT_NE(transcript().find("There was an error during file copy.  Th"), std::string::npos)
        << transcript();
    EXPECT_TRUE(files_in(seasonal) == project);
    EXPECT_EQ(files_in("A").count("RECUSE05.DBF"), 1u);
}

TEST_F(MaintenanceJourney, ARefusedPasswordLeavesEverything) {
    run_item('2', "a<Enter>26<Enter>y<Enter>bramtok<Enter><Enter>");
    EXPECT_NE(transcript().find("Password does not match."), std::string::npos) << transcript();
    EXPECT_TRUE(files_in("A").empty());
    EXPECT_TRUE(files_in(seasonal) == project_);
}

TEST_F(MaintenanceJourney, RestoreBringsTheBackupBackOverChangedTables) {
    for (const auto& [name, bytes] : project_) system_.write_file("A/" + name, bytes);
    make_year_tables("PROJ1", "26", '5');
    ASSERT_FALSE(files_in(seasonal) == project_);
    run_item('3', "a<Enter>26<Enter>");
    EXPECT_EQ(transcript().find("*** beep"), std::string::npos) << transcript();
    EXPECT_TRUE(files_in(seasonal) == project_);
}

// The diskette's meter table of 05 is half a copy (an older backup cut
// off): the restore shows its message and the project keeps all its files.
TEST_F(MaintenanceJourney, RestoreOfAHalfTableKeepsTheProjectsTables) {
    make_year_tables("PROJ1", "05", '2');
    for (const auto& [name, bytes] : files_in(seasonal)) system_.write_file("A/" + name, bytes);
    const std::string meter = system_.read_file("A/METER05.DBF");
    system_.write_file("A/METER05.DBF", meter.substr(0, meter.size() / 2));
    make_year_tables("PROJ1", "05", '3');
    const Files project = files_in(seasonal);
    run_item('3', "a<Enter>05<Enter><Enter>");
    EXPECT_NE(transcript().find("There was an error during file copy.  DO"), std::string::npos)
        << transcript();
    EXPECT_TRUE(files_in(seasonal) == project);
}

TEST_F(MaintenanceJourney, PlimDisketteWithAndWithoutConfiguration) {
    system_.write_file("ZARN/PLIM.EXE", "the PLIM program");
    system_.write_file("ZARN/PROJ1/InpData/PLCONFIG.DAT", "PROJ1's configuration");
    run_item('5', "b<Enter>");
    EXPECT_TRUE(files_in("B") == (Files{{"PLIM.EXE", "the PLIM program"},
                                        {"PLCONFIG.DAT", "PROJ1's configuration"}}));

    std::filesystem::remove(system_.host("ZARN/PROJ1/InpData/PLCONFIG.DAT"));
    run_item('5', "a<Enter><Enter>");
    EXPECT_NE(transcript().find("You have not configured PLIM for this"), std::string::npos)
        << transcript();
    EXPECT_TRUE(files_in("A") == (Files{{"PLIM.EXE", "the PLIM program"}}));
}

TEST_F(MaintenanceJourney, EscAtEachPromptChangesNothing) {
    system_.write_file("ZARN/PLIM.EXE", "the PLIM program");
    const struct {
        char item;
        const char* keys;
    } cases[] = {
        {'2', "<Esc>"}, {'2', "a<Enter><Esc>"}, {'2', "a<Enter>26<Enter>y<Enter><Esc><Enter>"},
        {'3', "<Esc>"}, {'3', "a<Enter><Esc>"}, {'5', "<Esc>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.item) + " " + c.keys);
        run_item(c.item, c.keys);
        EXPECT_TRUE(files_in("A").empty());
        EXPECT_TRUE(files_in(seasonal) == project_);
    }
}

}  // namespace
}  // namespace zarn::testing
