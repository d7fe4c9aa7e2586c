// One running system per installation: while a run of the suite holds the
// system directory, a second start on it is refused at once, writes
// nothing, and says why; once the holder has gone, in any way, the next
// start runs. The second start is made by an outside program that the
// running shell starts (second_start), so the first run is surely under way.

#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <string>
#include <vector>

#include "tests/journeys/journey_run.h"
#include "tests/support/scoped_variable.h"

namespace zarn::testing {
namespace {

// Main menu 1, its item 2: the season database editor, whose place the
// second start takes; back, and Exit.
constexpr std::string_view journey_with_a_second_start = "12<Esc>7";
// A batch that the start command must not run when it is refused.
constexpr std::string_view batch_of_a_report = "@ECHO OFF\r\nQUORVEL\r\n";

constexpr int exit_system_held = 75;

class OneSystem : public StartJourney {
protected:
    OneSystem() {
        store_current_project();
        link_program(KESTRANE_PATH, "kestrane");
        link_program(BRISKEN_PATH, "brisken");
        link_program(SECOND_START_PATH, "bivrant");
        link_program(START_PROBE_PATH, "quorvel");
    }

    // What second_start wrote down, its lines by their first word.
    std::map<std::string, std::vector<std::string>> second_start() const {
        std::map<std::string, std::vector<std::string>> lines;
        for (const std::string& line : lines_of(system_.read_file("second.txt"))) {
            const auto blank = line.find(' ');
            lines[line.substr(0, blank)].push_back(line.substr(blank + 1));
        }
        return lines;
    }

    ScopedVariable report_{"SECOND_START_OUT", system_.host("second.txt")};
};

TEST_F(OneSystem, ASecondStartWhileTheSystemRunsIsRefusedAndChangesNothing) {
    struct Case {
        const char* first;   // started on its own, holding the system directory
        const char* second;  // the second start, as from another terminal
        // The holder the refusal names: the shell, or the start command
        // that runs it.
        const char* holder;
    };
    const Case cases[] = {
        {"zarn", "zarn", "parent"},    {"zarn", "kestrane S1.OKU", "parent"},
        {"zarn", "brisken", "parent"}, {"Z", "zarn", "grandparent"},
        {"zarn", "Z", "parent"},
    };
    system_.write_file("ZARN/S1.OKU", "a survey file that a running checker would rename\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + ", then " + c.second);
        program_.clear_transcript();
        system_.write_file("ZARN/ZSTART.BAT", batch_of_a_report);
        const ScopedVariable second("SECOND_START", c.second);

        // The first run goes through its whole journey with its own keys:
        // the refused start took none.
        const Ended first = run(c.first, journey_with_a_second_start);
        EXPECT_EQ(first.exit_code, 0) << first.err;

        auto report = second_start();
        ASSERT_EQ(report["exit"], std::vector<std::string>{std::to_string(exit_system_held)});
        EXPECT_EQ(report["changed"], std::vector<std::string>{});
        const std::string refusal =
            "Zarn is already running in another terminal (process " + report[c.holder].at(0) +
            "): only one can use the system directory " + system_.system_dir() + " at a time.";
        ASSERT_EQ(report["output"].size(), 1u);
        EXPECT_TRUE(report["output"][0].ends_with(": " + refusal)) << report["output"][0];
        EXPECT_NE(program_.transcript().find("*** " + refusal + "\n"), std::string::npos)
            << program_.transcript();
        // A refused start command ran nothing of the batch.
        EXPECT_FALSE(system_.exists("ZARN/STARTS.TXT"));
    }
}

TEST_F(OneSystem, TheNextStartRunsAtOnceAfterTheHolderIsKilled) {
    const ScopedVariable second("SECOND_START", "kill-parent");
    const Ended killed = run("zarn", "12");
    EXPECT_EQ(killed.exit_code, 128 + SIGKILL);

    const Ended next = run("zarn", "7");
    EXPECT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
}

}  // namespace
}  // namespace zarn::testing
