// Adding a project through the new-project form, driven by key scripts on
// the headless presenter: the record appended to "ProjInfo.dbf", the
// directory tree and the tables made, and the ways the form refuses or is
// cancelled.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/setup/table_layout.h"
#include "tests/setup/test_project_setup_fixture.h"
#include "tests/support/faulty_host_io.h"
#include "toolkit/files.h"

namespace zarn::setup::project_testing {
namespace {

const std::string no_directory_message = "You must enter the name of the project directory.";
const std::string exists_message =
    "Sorry, a project directory by this name has already been created.";

// Leaves the browse when no project is current.
constexpr const char* leave = "<Esc>y<Enter>";

std::string blanks(std::size_t count) { return std::string(count, ' '); }

TEST_F(ProjectSetUpTest, AddingMakesTheRecordTheTreeAndTheTables) {
    const std::string shown =
        run("<Ins>abc12<Tab>12<Tab>North District<Tab>East Division<Tab>Lake Orrin<F10>" +
            std::string(leave));

    const std::vector<StoredProject> projects = stored_projects();
    ASSERT_EQ(projects.size(), 1u);
    const StoredProject& project = projects[0];
    EXPECT_EQ(project.mark, ' ');
    EXPECT_EQ(project.directory, "ABC12   ");
    EXPECT_EQ(project.wulk, "00012");
    EXPECT_EQ(project.name, "Lake Orrin" + blanks(10));
    EXPECT_EQ(project.district, "North District" + blanks(6));
    EXPECT_EQ(project.division, "East Division" + blanks(7));
    // A project of an empty table has no month seasons yet, marked so.
    EXPECT_EQ(project.seasons, blanks(12));
    EXPECT_EQ(project.start_month, "10");
    EXPECT_EQ(project.seasons_set, "F");

    // The tree, and the tables of the clock's year (2005).
    for (const char* path : {"ABC12\\InpData", "ABC12\\LoadData", "ABC12\\SeasData"}) {
        SCOPED_TRACE(path);
        std::uint8_t attributes = 0;
        EXPECT_EQ(dos::get_attributes(path, attributes), 0);
        EXPECT_EQ(attributes, dos::attribute::directory);
    }
    for (const char* table : {"Seasons", "Meter05", "RecUse05"}) {
        SCOPED_TRACE(table);
        const std::string path = std::string("ABC12\\SeasData\\") + table;
        EXPECT_TRUE(toolkit::EXIST(path + ".dbf"));
        EXPECT_TRUE(toolkit::EXIST(path + ".ndx"));
    }

    // The form's screen, then the browse on the new project; it is not current.
    EXPECT_NE(shown.find("Press ESC to cancel, F10 to save new project, ENTER to select"),
              std::string::npos);
    EXPECT_NE(shown.find("Enter an 8 character project description, no spaces or special "
                         "characters"),
              std::string::npos);
    EXPECT_NE(shown.find("Project directory: ABC12        Project WULK#: 00012"),
              std::string::npos);
    EXPECT_GE(count_of(shown, "Project number 1 of 1"), 2) << shown;
    EXPECT_EQ(record().CRNTPROJ().PROJNUM, 0);
    EXPECT_EQ(stored_current_number(), "000");
}

TEST_F(ProjectSetUpTest, ANewProjectIsAppendedAndShown) {
    add_records({"PROJ1"});
    set_current(1, "PROJ1");
    const std::string shown = run("<Ins>p2<F10><Esc>");

    const std::vector<StoredProject> projects = stored_projects();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].directory, "PROJ1   ");
    EXPECT_EQ(projects[1].directory, "P2      ");
    EXPECT_EQ(projects[1].wulk, "00000");
    const auto screens = screens_of(shown);
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(screens.back()[12].find("Project number 2 of 2"), std::string::npos);
    EXPECT_EQ(record().CRNTPROJ().PROJNUM, 1);
    EXPECT_TRUE(system_.exists("ZARN/P2/SeasData"));
}

TEST_F(ProjectSetUpTest, AnEmptyDirectoryNameSendsTheFormBack) {
    // F10 without a name: the message, then the form again with what was
    // typed in the other fields.
    const std::string shown =
        run("<Ins><Tab>12<F10><Enter><F10><Enter>xyz<F10>" + std::string(leave));

    EXPECT_EQ(count_of(shown, no_directory_message), 2) << shown;
    const std::vector<StoredProject> projects = stored_projects();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].directory, "XYZ     ");
    EXPECT_EQ(projects[0].wulk, "00012");
}

TEST_F(ProjectSetUpTest, ACancelledFormWritesNothing) {
    for (const char* cancel : {"<Esc>", "<Mouse2>"}) {
        SCOPED_TRACE(cancel);
        const std::string shown = run("<Ins>abc12<Tab>5" + std::string(cancel) + leave);
        EXPECT_TRUE(stored_projects().empty());
        EXPECT_FALSE(system_.exists("ZARN/ABC12"));
        EXPECT_EQ(count_of(shown, no_directory_message), 0);
        // Back in the browse of the empty table.
        const auto screens = screens_of(shown);
        ASSERT_FALSE(screens.empty());
        EXPECT_EQ(screens.back()[12].find("Project number"), std::string::npos);
    }
}

TEST_F(ProjectSetUpTest, AnyEntryOfTheNameInAnyCaseBlocksIt) {
    system_.make_directory("ZARN/ABC12");
    system_.write_file("ZARN/abc13", "keep");
    system_.make_directory("ZARN/Abc14");
    system_.make_directory("elsewhere");
    std::filesystem::create_directory_symlink(system_.host("elsewhere"),
                                              system_.host("ZARN/ABC15"));
    for (const char* typed : {"abc12", "ABC13", "abc14", "abc15"}) {
        SCOPED_TRACE(typed);
        const std::string shown = run("<Ins>" + std::string(typed) + "<F10><Enter>" + leave);
        EXPECT_EQ(count_of(shown, exists_message), 1) << shown;
        EXPECT_TRUE(stored_projects().empty());
    }
    EXPECT_EQ(system_.read_file("ZARN/abc13"), "keep");
    EXPECT_FALSE(system_.exists("ZARN/ABC13"));
    EXPECT_FALSE(system_.exists("ZARN/ABC14"));
    EXPECT_TRUE(std::filesystem::is_empty(system_.host("elsewhere")));
}

TEST_F(ProjectSetUpTest, NoProjectIsAddedPastNumber999) {
    std::vector<std::string> names;
    for (int i = 1; i <= 999; ++i) names.push_back("P" + std::to_string(i));
    add_records(names);
    set_current(1, "P1");
    const std::string shown = run("<Ins><Enter><Esc>");

    EXPECT_EQ(count_of(shown, "Sorry, no more than 999 projects can be kept."), 1) << shown;
    // The whole message, in a box that fits the screen.
    EXPECT_EQ(count_of(shown,
                       "│Sorry, no more than 999 projects can be kept.  Delete one to add "
                       "another.│\n"),
              1)
        << shown;
    EXPECT_EQ(count_of(shown, "Press ESC to cancel"), 0);
    EXPECT_EQ(setup::testing::read_layout(system_.read_file("ZARN/ProjInfo.dbf")).record_count,
              999);
}

TEST_F(ProjectSetUpTest, AFailedAppendIsReportedAndTheShownRecordComesBack) {
    add_records({"PROJ1"});
    set_current(1, "PROJ1");
    // Browsing only reads: the first write is the append's.
    zarn::testing::FaultyHostIo host;
    host.fail(zarn::testing::HostOp::write, EIO);
    platform::ScopedHostIo faulty(host);
    const std::string shown = run("<Ins>new1<Tab>7<F10><Enter><Esc>");

    const auto screens = screens_of(shown);
    ASSERT_GE(screens.size(), 2u);
    // The box of the write error, then the browse on record 1 as it was.
    EXPECT_EQ(screens[screens.size() - 2][11].find("Project number"), std::string::npos);
    EXPECT_NE(screens.back()[12].find("Project number 1 of 1"), std::string::npos);
    EXPECT_NE(screens.back()[14].find("Project directory: PROJ1"), std::string::npos);
    EXPECT_EQ(stored_projects().size(), 1u);
    EXPECT_FALSE(system_.exists("ZARN/NEW1"));
}

}  // namespace
}  // namespace zarn::setup::project_testing
