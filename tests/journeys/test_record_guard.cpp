// A child that tries to cut the shell's shared record from under it: the
// record is sealed at its size, so the shell goes on with its menu.

#include <gtest/gtest.h>

#include <string>

#include "tests/journeys/shell_journey.h"

namespace zarn::testing {
namespace {

class RecordGuardJourney : public ShellJourney {
protected:
    ScopedVariable log_{"ZARN_TRUNCATOR_LOG", system_.host("truncator.log")};
};

TEST_F(RecordGuardJourney, AChildThatTruncatesTheRecordLeavesTheShellRunning) {
    // Data Analysis, the merge: the truncator stands in for the merge program.
    program_.link_program(RECORD_TRUNCATOR_PATH, "brisken");
    EXPECT_EQ(run_zarn("22<Esc>7"), 0) << transcript();
    EXPECT_EQ(system_.read_file("truncator.log"),
              "grow refused\nshrink-by-name refused\nshrink refused\n");

    // After the child, the shell shows its Data Analysis menu again and
    // takes Esc there, then Exit from the main menu.
    const std::vector<Screen> screens = program_.screens();
    ASSERT_GE(screens.size(), 2u) << transcript();
    const Screen& after_child = screens[screens.size() - 2];
    EXPECT_EQ(after_child.program, "zarn");
    std::string rows;
    for (const std::string& row : after_child.rows) rows += row + "\n";
    EXPECT_NE(rows.find("Data Analysis Menu"), std::string::npos) << rows;
}

}  // namespace
}  // namespace zarn::testing
