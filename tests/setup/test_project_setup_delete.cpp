// Deleting a project, driven by key scripts on the headless presenter: the
// password and the second question, the files erased and directories
// removed, the record removed and the current project carried along; and
// every case in which nothing may be deleted.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "setup/project_setup.h"
#include "tests/setup/test_project_setup_fixture.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::setup::project_testing {
namespace {

const std::string wrong_password = "Password does not match.";
const std::string not_deleted = "An error occurred while deleting this project.";

// The keys that browse from the start to record `number`.
std::string browse_to(int number) {
    std::string keys = "<Home>";
    for (int i = 1; i < number; ++i) keys += "<PgDn>";
    return keys;
}

std::string delete_with(std::string_view typed) {
    return "<Del>" + std::string(typed) + "<Enter>y<Enter>";
}

std::vector<std::string> stored_directories(const std::vector<StoredProject>& projects) {
    std::vector<std::string> directories;
    for (const StoredProject& project : projects) directories.push_back(project.directory);
    return directories;
}

// Three projects, each with its tree and a file in each data directory.
class ProjectDelete : public ProjectSetUpTest {
protected:
    ProjectDelete() {
        add_records({"PROJ1", "PROJ2", "PROJ3"});
        for (const char* tree : {"ZARN/PROJ1", "ZARN/PROJ2", "ZARN/PROJ3"}) make_tree(tree);
    }

    bool tree_intact(const std::string& relative) const {
        for (const char* data : {"InpData", "LoadData", "SeasData"}) {
            if (!system_.exists(relative + "/" + data + "/FILE.DAT")) return false;
        }
        return true;
    }

    void expect_nothing_deleted() const {
        EXPECT_EQ(stored_projects().size(), 3u);
        for (const char* tree : {"ZARN/PROJ1", "ZARN/PROJ2", "ZARN/PROJ3"}) {
            EXPECT_TRUE(tree_intact(tree)) << tree;
        }
    }
};

struct Carried {
    std::int32_t current;
    int deleted;
    std::int32_t current_after;
    const char* directory_after;
    const char* shown_after;  // the lower box once the record is gone
};

void PrintTo(const Carried& c, std::ostream* out) {
    *out << "current " << c.current << ", deleting " << c.deleted;
}

class ProjectDeleteCarries : public ProjectDelete, public ::testing::WithParamInterface<Carried> {};

TEST_P(ProjectDeleteCarries, TheCurrentProjectAlong) {
    const Carried& c = GetParam();
    set_current(c.current, "PROJ" + std::to_string(c.current));
    const std::string shown = run(browse_to(c.deleted) + delete_with(password) +
                                  (c.current_after > 0 ? "<Esc>" : "<Esc>y<Enter>"));

    const std::string gone = "PROJ" + std::to_string(c.deleted);
    EXPECT_FALSE(system_.exists("ZARN/" + gone));
    std::vector<std::string> left;
    for (int i = 1; i <= 3; ++i) {
        if (i == c.deleted) continue;
        left.push_back("PROJ" + std::to_string(i) + "   ");
        EXPECT_TRUE(tree_intact("ZARN/PROJ" + std::to_string(i)));
    }
    EXPECT_EQ(stored_directories(stored_projects()), left);

    const common::PROJINFO current = record().CRNTPROJ();
    EXPECT_EQ(current.PROJNUM, c.current_after);
    EXPECT_EQ(current.PROJDIR, c.directory_after);
    if (c.current_after == 0) {
        EXPECT_EQ(current.PROJNAME, "");
        EXPECT_EQ(current.PROJWULK, "");
    }
    EXPECT_TRUE(current.PRINTERSELECTED);
    EXPECT_EQ(stored_current_number(), "00" + std::to_string(c.current_after));

    const auto screens = screens_of(shown);
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(screens.back()[12].find(c.shown_after), std::string::npos) << screens.back()[12];
    // The password is entered masked.
    EXPECT_EQ(count_of(shown, std::string(password)), 0);
    EXPECT_NE(shown.find("Password ******"), std::string::npos);
    EXPECT_NE(shown.find("Are you sure?"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ProjectSetUp, ProjectDeleteCarries,
                         ::testing::Values(
                             // The current project deleted: none is current.
                             Carried{2, 2, 0, "", "Project number 2 of 2"},
                             // One before it: its number falls by one.
                             Carried{3, 2, 2, "PROJ3   ", "Project number 2 of 2"},
                             // One after it: nothing changes.
                             Carried{1, 2, 1, "PROJ1   ", "Project number 2 of 2"},
                             // The last deleted: the new last one is shown.
                             Carried{3, 3, 0, "", "Project number 2 of 2"}));

TEST_F(ProjectDelete, NothingIsDeletedWithoutThePasswordAndAYes) {
    set_current(1, "PROJ1");
    struct Case {
        const char* what;
        std::string keys;
        bool told_wrong;
    };
    const Case cases[] = {
        {"a wrong password", "<Del>WRONG<Enter><Enter>", true},
        {"the password in lower case", "<Del>koprat<Enter><Enter>", true},
        {"Esc at the prompt", "<Del><Esc><Enter>", true},
        {"an empty entry", "<Del><Enter><Enter>", true},
        {"No to the question", "<Del>" + std::string(password) + "<Enter>n<Enter>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = run(browse_to(2) + c.keys + "<Esc>");
        EXPECT_EQ(count_of(shown, wrong_password) > 0, c.told_wrong) << shown;
        expect_nothing_deleted();
        EXPECT_EQ(record().CRNTPROJ().PROJNUM, 1);
    }
}

TEST_F(ProjectDelete, NoHashLetsNoPasswordThrough) {
    set_current(1, "PROJ1");
    // Unset here means: no line in the settings file either.
    for (const std::optional<std::string>& hash :
         {std::optional<std::string>(""), std::optional<std::string>(),
          std::optional<std::string>("*")}) {
        SCOPED_TRACE(hash.value_or("(unset)"));
        zarn::testing::ScopedVariable setting("ZARN_DELETE_PASSWORD_HASH", hash);
        for (const char* typed : {"KOPRAT", ""}) {
            const std::string shown = run(browse_to(2) + "<Del>" + typed + "<Enter><Enter><Esc>");
            EXPECT_EQ(count_of(shown, wrong_password), 1) << typed;
            expect_nothing_deleted();
        }
    }
}

TEST_F(ProjectDelete, ANameThatLeadsElsewhereIsRefused) {
    set_current(1, "PROJ1");
    // Trees a name from the table could reach: through a link, below a
    // project, the system directory itself, the root of a diskette, a
    // project by way of its drive; and a file of a project's name.
    make_tree("outside");
    std::filesystem::create_directory_symlink(system_.host("outside"), system_.host("ZARN/LINKED"));
    make_tree("ZARN/P1/SUB");
    make_tree("ZARN");
    make_tree("A");
    system_.write_file("ZARN/NOTES", "notes");
    const std::vector<std::string> names = {
        "LINKED", "P1\\SUB", "..\\ZARN", "A:", "C:PROJ2", "", "NOTES"};
    add_records(names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE("PROJDIR \"" + names[i] + "\"");
        const int number = static_cast<int>(i) + 4;
        const std::string shown = run(browse_to(number) + delete_with(password) + "<Enter><Esc>");
        EXPECT_EQ(count_of(shown, not_deleted), 1) << shown;
        EXPECT_EQ(stored_projects().size(), 3 + names.size());
        EXPECT_EQ(record().CRNTPROJ().PROJNUM, 1);
    }
    EXPECT_TRUE(tree_intact("outside"));
    EXPECT_TRUE(std::filesystem::is_symlink(system_.host("ZARN/LINKED")));
    EXPECT_TRUE(tree_intact("ZARN/P1/SUB"));
    EXPECT_TRUE(tree_intact("ZARN"));
    EXPECT_TRUE(tree_intact("A"));
    EXPECT_EQ(system_.read_file("ZARN/NOTES"), "notes");
    for (const char* tree : {"ZARN/PROJ1", "ZARN/PROJ2", "ZARN/PROJ3"}) {
        EXPECT_TRUE(tree_intact(tree)) << tree;
    }
}

TEST_F(ProjectDelete, AProjectWhoseDirectoryIsMissingLosesItsRecord) {
    // Moved or lost, never made (an add that ended before its tree was
    // made), or a name that leads nowhere: nothing on the disk is touched.
    std::filesystem::rename(system_.host("ZARN/PROJ2"), system_.host("moved"));
    add_records({"NEVER", "GONE.D", "*", "..", "B:\\OLD"});
    const std::vector<std::string> kept = {"PROJ1   ", "PROJ3   "};
    struct Case {
        int number;  // the record deleted, counted in the table as it stands
        std::int32_t current_before;
        std::int32_t current_after;
    };
    set_current(8, "OLD");
    // The current project B:\OLD goes last, carried down by each deletion
    // before it until it is deleted itself.
    const Case cases[] = {{2, 8, 7}, {3, 7, 6}, {3, 6, 5}, {3, 5, 4}, {3, 4, 3}, {3, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.number));
        ASSERT_EQ(record().CRNTPROJ().PROJNUM, c.current_before);
        const std::string keys = browse_to(c.number) + delete_with(password);
        const std::string shown = run(keys + (c.current_after > 0 ? "<Esc>" : "<Esc>y<Enter>"));
        EXPECT_EQ(count_of(shown, not_deleted), 0) << shown;
        EXPECT_EQ(record().CRNTPROJ().PROJNUM, c.current_after);
    }
    EXPECT_EQ(stored_directories(stored_projects()), kept);
    EXPECT_TRUE(tree_intact("moved"));
    EXPECT_TRUE(tree_intact("ZARN/PROJ1"));
    EXPECT_TRUE(tree_intact("ZARN/PROJ3"));
}

TEST_F(ProjectDelete, APartTreeIsDeletedWhole) {
    // A data directory lost, another one never made: the rest goes, and so
    // does the record.
    set_current(1, "PROJ1");
    std::filesystem::remove_all(system_.host("ZARN/PROJ2/LoadData"));
    std::filesystem::remove_all(system_.host("ZARN/PROJ2/SeasData"));
    const std::string shown = run(browse_to(2) + delete_with(password) + "<Esc>");
    EXPECT_EQ(count_of(shown, not_deleted), 0) << shown;
    EXPECT_FALSE(system_.exists("ZARN/PROJ2"));
    EXPECT_EQ(stored_directories(stored_projects()),
              (std::vector<std::string>{"PROJ1   ", "PROJ3   "}));
}

TEST_F(ProjectDelete, WhatIsLeftInTheDirectoryKeepsTheProject) {
    set_current(2, "PROJ2");
    // A directory of its own below PROJ2, a file beside the data directories
    // of PROJ3.
    system_.make_directory("ZARN/PROJ2/EXTRA");
    system_.write_file("ZARN/PROJ3/NOTES.TXT", "notes");
    for (const int number : {2, 3}) {
        SCOPED_TRACE(number);
        const std::string project = "ZARN/PROJ" + std::to_string(number);
        const std::string shown = run(browse_to(number) + delete_with(password) + "<Enter><Esc>");
        EXPECT_EQ(count_of(shown, not_deleted), 1) << shown;
        // The data directories are gone with their files; the rest stays.
        for (const char* data : {"InpData", "LoadData", "SeasData"}) {
            EXPECT_FALSE(system_.exists(project + "/" + data)) << data;
        }
        EXPECT_TRUE(system_.exists(project));
        EXPECT_EQ(stored_projects().size(), 3u);
        EXPECT_EQ(record().CRNTPROJ().PROJNUM, 2);
        EXPECT_EQ(record().CRNTPROJ().PROJDIR, "PROJ2   ");
    }
    EXPECT_TRUE(system_.exists("ZARN/PROJ2/EXTRA"));
    EXPECT_EQ(system_.read_file("ZARN/PROJ3/NOTES.TXT"), "notes");
    EXPECT_TRUE(tree_intact("ZARN/PROJ1"));
}

}  // namespace
}  // namespace zarn::setup::project_testing
