// Row 1 of the shell's screen: release, current project, clock.

#include <gtest/gtest.h>

#include <string>

#include "common/utils.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/scoped_variable.h"
#include "toolkit/screen.h"

namespace zarn::shell {
namespace {

common::PROJINFO project(std::int32_t number, std::string name, std::string directory) {
    common::PROJINFO result;
    result.PROJNUM = number;
    result.PROJNAME = std::move(name);
    result.PROJDIR = std::move(directory);
    return result;
}

struct CentreCase {
    common::PROJINFO project;
    std::string centre;  // columns 26 to 60
};

TEST(StatusText, ReleaseThenTheProjectCentredThenBlanks) {
    const CentreCase cases[] = {
        // 20 characters: 7 blanks on the left, 8 on the right.
        {project(-1, "", ""), "       <no current project>        "},
        // A removed project (0) is no current project either.
        {project(0, "Lake Ossing", "OSSING"), "       <no current project>        "},
        // 20 + 8 + 3 = 31 characters: 2 blanks on the left.
        {project(1, "ABCDEFGHIJKLMNOPQRST", "PROJDIRX"), "  ABCDEFGHIJKLMNOPQRST (PROJDIRX)  "},
        // Blanks around the name and the directory (table fields) are dropped.
        {project(12, "  Lake Ossing       ", "OSSING  "), "       Lake Ossing (OSSING)        "},
    };
    for (const CentreCase& c : cases) {
        const std::string text = status_text(c.project);
        ASSERT_EQ(text.size(), 80u);
        EXPECT_EQ(text.substr(0, 25), " ZARNion: 1.1.2          ");
        EXPECT_EQ(text.substr(25, 35), c.centre) << "project '" << c.project.PROJNAME << "'";
        EXPECT_EQ(text.substr(60), std::string(20, ' '));
    }
}

class StatusLine : public ::testing::Test {
protected:
    StatusLine() {
        common::GLOBALSREC record = GLOBALS();
        record.set_ATTR(common::STATUS, {11, 7});
        record.set_CRNTPROJ(project(4, "Lake Ossing", "OSSING"));
    }

    testing::FakeScreen screen_;
    testing::ScopedVariable clock_{"ZARN_CLOCK", "2026-05-04 09:05:07"};
};

TEST_F(StatusLine, ShowsTheRecordsProjectAsItIsNowInTheStatusColours) {
    SHOWSTATUS();
    EXPECT_EQ(screen_.row_text(1), status_text(GLOBALS().CRNTPROJ()));
    EXPECT_EQ(screen_.attribute_at(1, 1), toolkit::attribute_of(11, 7));
    EXPECT_EQ(screen_.attribute_at(80, 1), toolkit::attribute_of(11, 7));

    // A child changes the record in place: the next showing follows it.
    GLOBALS().set_CRNTPROJ(project(-1, "", ""));
    SHOWSTATUS();
    EXPECT_EQ(screen_.row_text(1).substr(25, 35), "       <no current project>        ");
}

TEST_F(StatusLine, ClockIsRightAlignedInColumns65To79) {
    SHOWSTATUS();
    toolkit::WRITEAT(80, 1, 0, 0, "#");
    SHOWTIMEHOOK();
    const std::string row = screen_.row_text(1);
    EXPECT_EQ(row.substr(64, 15), "   9:05:07 a.m.");
    EXPECT_EQ(row.substr(0, 64), status_text(GLOBALS().CRNTPROJ()).substr(0, 64));
    EXPECT_EQ(row[79], '#');
    EXPECT_EQ(screen_.attribute_at(65, 1), toolkit::attribute_of(11, 7));
}

}  // namespace
}  // namespace zarn::shell
