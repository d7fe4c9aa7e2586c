// The project set-up's browse, driven by key scripts on the headless
// presenter: moving through "ProjInfo.dbf", making a project current in the
// shared record, leaving with and without a current project, and
// "CrntProj.dbf" written on every way out.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/globals.h"
#include "setup/project_setup.h"
#include "tests/setup/test_project_setup_fixture.h"
#include "tests/support/headless_screen.h"
#include "toolkit/screen.h"

namespace zarn::setup::project_testing {
namespace {

const std::string leave_question = "Current project not specified, do you still want to exit?";

// The lower box's "Project number N of M" of each screen ("" where it is
// not drawn).
std::vector<std::string> browsed_numbers(const std::string& transcript) {
    std::vector<std::string> numbers;
    for (const auto& rows : screens_of(transcript)) {
        const std::string& row = rows.at(12);
        const std::size_t at = row.find("Project number ");
        if (at == std::string::npos) {
            numbers.emplace_back();
            continue;
        }
        const std::string rest = row.substr(at + 15);
        numbers.push_back(rest.substr(0, rest.find("  ")));
    }
    return numbers;
}

class ProjectBrowse : public ProjectSetUpTest {
protected:
    ProjectBrowse() { add_records({"PROJ1", "PROJ2", "PROJ3"}); }
};

TEST_F(ProjectSetUpTest, AnEmptyTableOffersOnlyToCreateAProject) {
    // Enter has no project to select; Del, Home, End, PgUp and PgDn have
    // none to move to; each way out asks first, and No stays.
    const std::string shown =
        run("<Enter><Enter><Del><Home><End><PgUp><PgDn>"
            "<Esc>n<Enter><F10>n<Enter><Mouse2>y<Enter>");

    EXPECT_EQ(count_of(shown, "You must first create a project.  Press "), 1) << shown;
    EXPECT_EQ(count_of(shown, leave_question), 3 * 2) << shown;  // two key waits each
    const auto screens = screens_of(shown);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front()[0], "Press Esc to return to main menu");
    EXPECT_EQ(screens.front()[23], "");
    EXPECT_EQ(screens.front()[24],
              "No projects have been defined, Use Insert (Ins) to create a project directory");
    for (const std::string& number : browsed_numbers(shown)) EXPECT_EQ(number, "");
    EXPECT_EQ(count_of(shown, "Password"), 0);

    // The table it found missing was created; the way out wrote no project.
    EXPECT_TRUE(stored_projects().empty());
    EXPECT_EQ(stored_current_number(), "000");
}

TEST_F(ProjectBrowse, PagesThroughTheTableAndSelectsInPlace) {
    set_current(2, "PROJ2");
    const std::string shown =
        run("<PgDn><PgDn><Home><PgUp><End><Up><Down><PgUp><PgDn><Enter><Esc>");

    // It starts on the current project; the arrows do not move it, nor
    // paging past either end.
    const std::vector<std::string> expected = {"2 of 3", "3 of 3", "3 of 3", "1 of 3",
                                               "1 of 3", "3 of 3", "3 of 3", "3 of 3",
                                               "2 of 3", "3 of 3", "3 of 3"};
    EXPECT_EQ(browsed_numbers(shown), expected) << shown;
    const auto screens = screens_of(shown);
    ASSERT_EQ(screens.size(), expected.size());
    EXPECT_EQ(screens[1][14].find("Project directory: PROJ3        Project WULK#: 00001"), 16u)
        << screens[1][14];
    EXPECT_NE(screens[1][17].find("Project name: Project PROJ3"), std::string::npos);
    EXPECT_EQ(screens[0][0], "Press ENTER to select, F10 or Esc to exit, Del to delete");
    EXPECT_EQ(screens[0][23], "Use PgDn, PgUp, Home, and End to browse project directories");
    // The upper box showed project 2 until Enter made 3 current.
    EXPECT_NE(screens[9][5].find("Project directory: PROJ2"), std::string::npos);
    EXPECT_NE(screens[10][5].find("Project directory: PROJ3"), std::string::npos);

    // The shared record changed in place, texts blank-filled as stored; the
    // printer choice stays.
    const common::PROJINFO current = record().CRNTPROJ();
    EXPECT_EQ(current.PROJNUM, 3);
    EXPECT_EQ(current.PROJDIR, "PROJ3   ");
    EXPECT_EQ(current.PROJWULK, "00001");
    EXPECT_EQ(current.PROJNAME, "Project PROJ3       ");
    EXPECT_EQ(current.DISTNAME, "District of PROJ3   ");
    EXPECT_EQ(current.DIVNAME, "Division of PROJ3   ");
    EXPECT_TRUE(current.PRINTERSELECTED);
    EXPECT_EQ(stored_current_number(), "003");
    EXPECT_EQ(stored_current_directory(), "PROJ3   ");
}

TEST_F(ProjectBrowse, StartsOnTheCurrentProjectOrElseTheLast) {
    struct Case {
        std::int32_t current;
        const char* start;
    };
    const Case cases[] = {{1, "1 of 3"},  {2, "2 of 3"}, {0, "3 of 3"},
                          {-1, "3 of 3"}, {4, "3 of 3"}, {999, "3 of 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        set_current(c.current, "PROJ1");
        // A number that is no record still counts as a current project.
        const std::string shown = run(c.current > 0 ? "<Esc>" : "<Esc>y<Enter>");
        const std::vector<std::string> numbers = browsed_numbers(shown);
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers.front(), c.start);
        EXPECT_EQ(record().CRNTPROJ().PROJNUM, c.current);
    }
}

TEST_F(ProjectBrowse, EnterControlNAndTheFirstButtonSelect) {
    for (const char* key : {"<Enter>", "<Ctrl-N>", "<Mouse1>"}) {
        SCOPED_TRACE(key);
        set_current(0, "");
        run(std::string("<Home><PgDn>") + key + "<Esc>");
        EXPECT_EQ(record().CRNTPROJ().PROJNUM, 2);
        EXPECT_EQ(record().CRNTPROJ().PROJDIR, "PROJ2   ");
    }
}

TEST_F(ProjectBrowse, DrawsInTheColoursOfTheRoles) {
    set_current(1, "PROJ1");
    zarn::testing::HeadlessScreen screen(system_, "<Esc>");
    SETUPPROJECT();
    const auto colour = [](common::LOGICALATTRS role) {
        const common::FBATTRREC pair = common::GLOBALS->ATTR(role);
        return static_cast<int>(toolkit::attribute_of(pair.FG, pair.BG));
    };
    EXPECT_EQ(screen.attribute_at(1, 1), colour(common::HELP));
    EXPECT_EQ(screen.attribute_at(80, 25), colour(common::HELP));
    EXPECT_EQ(screen.attribute_at(10, 4), colour(common::STATUS));
    EXPECT_EQ(screen.attribute_at(15, 6), colour(common::STATIC));
    EXPECT_EQ(screen.attribute_at(10, 12), colour(common::STATIC));
    EXPECT_EQ(screen.attribute_at(12, 13), colour(common::STATUS));
    EXPECT_EQ(screen.attribute_at(1, 11), colour(common::BACKGROUND));
}

TEST_F(ProjectBrowse, WritesTheCurrentProjectOnEveryWayOut) {
    struct Case {
        const char* way;
        std::int32_t current;
        bool table_readable;
        const char* script;
        const char* stored;
    };
    const Case cases[] = {
        {"Esc with a current project", 2, true, "<Esc>", "002"},
        {"F10 with a current project", 2, true, "<F10>", "002"},
        {"leaving without one", 0, true, "<Esc>y<Enter>", "000"},
        // The open's code is shown; the current project is still written.
        {"a project table that is no table", 2, false, "<Enter>", "002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        std::filesystem::remove(system_.host("ZARN/CrntProj.dbf"));
        if (!c.table_readable) system_.write_file("ZARN/ProjInfo.dbf", std::string(700, 'x'));
        set_current(c.current, "PROJ2");
        const std::string shown = run(c.script);
        EXPECT_EQ(stored_current_number(), c.stored) << shown;
    }
}

}  // namespace
}  // namespace zarn::setup::project_testing
