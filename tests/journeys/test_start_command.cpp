// Journeys of the start command Z: the shell, then the batch file the shell
// left, and the system started again where the batch file says so.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/journeys/journey_run.h"
#include "tests/support/scoped_variable.h"

namespace zarn::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view report_batch = "@ECHO OFF\r\nQUORVEL\r\nZ\r\n";
constexpr std::string_view exit_batch = "CLS\r\n";

// Some tests run the real shell with typed keys; the others put a probe in its place and prepare
// the batch file each of its runs is to leave. The probe records its starts and the real shell
// does not, so starts() shows what Z ran, and in which order, where the probe stands in.
class StartCommand : public StartJourney {
protected:
    // The probe stands in for the shell; run n leaves `batches[n - 1]`.
    void shell_leaves(const std::vector<std::string_view>& batches) {
        replace_shell_by_probe();
        for (std::size_t run = 0; run < batches.size(); ++run) {
            // File numbers count from 1: two batches give ZSTART1.BAT and ZSTART2.BAT. A later
            // call replaces just the numbers it writes, so a test that calls this in a loop should
            // pass equally long lists, or a batch of the earlier case stays behind.
            system_.write_file("ZARN/ZSTART" + std::to_string(run + 1) + ".BAT", batches[run]);
        }
    }
};

TEST_F(StartCommand, ExitFromTheShellEndsTheSystem) {
    const Ended ended = run("Z", "7");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), exit_batch);
    // Headless, the batch's CLS writes nothing.
    EXPECT_EQ(ended.out, "");
    // One key wait means one run of the shell: nothing in the exit batch starts it again.
    EXPECT_EQ(screens().size(), 1u);
}

TEST_F(StartCommand, EachFormTheShellWritesIsCarriedOut) {
    struct Case {
        std::string_view batch;
        Lines starts;
    };
    // A batch that ends in Z brings the shell back, so its case expects zarn at both ends. The
    // exit batch has no Z line and leaves a single start.
    const Case cases[] = {
        {report_batch, {"zarn", "quorvel", "zarn"}},
        {"@ECHO OFF\r\nFORMAT A:\r\nZ\r\n", {"zarn", "format A:", "zarn"}},
        {"@ECHO OFF\r\nFORMAT B:\r\nZ\r\n", {"zarn", "format B:", "zarn"}},
        {exit_batch, {"zarn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.batch));
        // The cases share one system directory; without emptying the record, the starts of the
        // earlier cases would be compared too.
        system_.write_file("ZARN/STARTS.TXT", "");
        // The second batch ends the loop: the Z line of the first starts the shell again, and that
        // run has to leave something without a Z.
        shell_leaves({c.batch, exit_batch});
        link_program(START_PROBE_PATH, "quorvel");
        link_program(START_PROBE_PATH, "format");
        const Ended ended = run("Z", "");
        EXPECT_EQ(ended.exit_code, 0) << ended.err;
        EXPECT_EQ(starts(), c.starts);
        EXPECT_EQ(ended.out, "");
        EXPECT_EQ(ended.err, "");
    }
}

TEST_F(StartCommand, ProjectDirectoriesNamedLikeItsProgramsHideNone) {
    // These names differ from the linked programs zarn, quorvel and format in case alone, so a
    // search that ignores case meets a directory as well as the program and must pass over the
    // directory.
    for (const char* directory : {"ZARN", "QUORVEL", "FORMAT"}) {
        system_.make_directory(std::string("ZARN/") + directory);
    }
    // Three runs of the shell, one per batch: the first leads to quorvel, the second to format B:,
    // the third to the end, which makes five starts.
    shell_leaves({report_batch, "@ECHO OFF\r\nFORMAT B:\r\nZ\r\n", exit_batch});
    link_program(START_PROBE_PATH, "quorvel");
    link_program(START_PROBE_PATH, "format");
    const Ended ended = run("Z", "");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(starts(), (Lines{"zarn", "quorvel", "zarn", "format B:", "zarn"}));
}

TEST_F(StartCommand, RunsInItsOwnFolderWhereverItIsStartedFrom) {
    // A folder on PATH with a link to Z, as a user may make one; Z itself is
    // linked into the system directory, as the installation links it.
    system_.make_directory("bin");
    // bin/Z leads to ZARN/Z, which is a link itself. Following the chain to its last target would
    // leave the system directory; the folder wanted is the one that holds ZARN/Z.
    std::filesystem::create_symlink(system_.host("ZARN/Z"), system_.host("bin/Z"));
    const char* search = std::getenv("PATH");
    // The new value is put together before the variable changes, while the pointer from getenv
    // still holds good. A PATH that is not set gives a null pointer, taken here as empty text.
    const ScopedVariable path("PATH", system_.host("bin") + ":" + (search ? search : ""));
    system_.make_directory("elsewhere");
    struct Case {
        std::string folder;
        std::string command;
    };
    // By full path, by relative path, through the link in bin, by bare name found on PATH, and
    // from within the system directory itself.
    const Case cases[] = {
        {system_.host("elsewhere"), system_.host("ZARN/Z")},
        {system_.host("elsewhere"), "../ZARN/Z"},
        {system_.host(""), "ZARN/Z"},
        {system_.host("elsewhere"), system_.host("bin/Z")},
        {system_.host("elsewhere"), "Z"},
        {system_.system_dir(), "./Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + " from " + c.folder);
        // With the old batch file and transcript gone, the checks below can be met by this run
        // alone.
        std::filesystem::remove(system_.host("ZARN/ZSTART.BAT"));
        program_.clear_transcript();
        const Ended ended = run_as_typed(c.folder, c.command, "7");
        EXPECT_EQ(ended.exit_code, 0) << ended.out << ended.err;
        EXPECT_EQ(ended.out, "");
        EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), exit_batch);
        EXPECT_EQ(screens().size(), 1u);
        EXPECT_NE(program_.transcript().find("Main Menu"), std::string::npos);
    }
}

TEST_F(StartCommand, ShellThatFailsEndsTheSystemWithItsExitCodeAndNoBatch) {
    // The batch is there on purpose: if Z carried it out in spite of the exit code, quorvel would
    // show up in starts().
    shell_leaves({report_batch});
    system_.write_file("ZARN/EXIT1.TXT", "3");
    link_program(START_PROBE_PATH, "quorvel");
    const Ended ended = run("Z", "");
    EXPECT_EQ(ended.exit_code, 3);
    EXPECT_EQ(starts(), (Lines{"zarn"}));
}

TEST_F(StartCommand, ProgramThatCannotBeStartedIsReportedAndTheBatchGoesOn) {
    // No quorvel is linked here, so the batch's second line fails; its Z line still runs, which
    // gives the second zarn.
    shell_leaves({report_batch, exit_batch});
    const Ended ended = run("Z", "");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_EQ(ended.out, "Bad command or file name\n");
    EXPECT_EQ(starts(), (Lines{"zarn", "zarn"}));
}

TEST_F(StartCommand, LineTheShellDoesNotWriteEndsTheBatch) {
    // Most of these are close to an accepted line: another drive, an added switch or word, lower
    // case, or a path before the name.
    const std::string_view refused[] = {
        "DEL *.*", "FORMAT C:",   "FORMAT A: /S", "QUORVEL X",
        "format",  "..\\QUORVEL", "CLS X",        "Z Z",
    };
    link_program(START_PROBE_PATH, "quorvel");
    for (const std::string_view line : refused) {
        SCOPED_TRACE(std::string(line));
        system_.write_file("ZARN/STARTS.TXT", "");
        const std::string batch = "@ECHO OFF\r\n" + std::string(line) + "\r\nQUORVEL\r\nZ\r\n";
        shell_leaves({batch, exit_batch});
        const Ended ended = run("Z", "");
        EXPECT_EQ(ended.exit_code, 0);
        EXPECT_NE(ended.err.find("line 2 of ZSTART.BAT"), std::string::npos) << ended.err;
        EXPECT_EQ(starts(), (Lines{"zarn"}));
    }
}

TEST_F(StartCommand, ShellThatCannotBeStartedEndsWithTheStartsCode) {
    std::filesystem::remove(system_.host("ZARN/zarn"));
    const Ended ended = run("Z", "");
    // A shell that cannot be started sets the exit code, unlike a program named in the batch,
    // whose failure is reported and leaves it at 0.
    EXPECT_EQ(ended.exit_code, 2);
    EXPECT_EQ(ended.out, "Bad command or file name\n");
}

TEST_F(StartCommand, MissingBatchFileIsReported) {
    // With an empty list the probe is put in place but has no batch file to leave.
    shell_leaves({});
    const Ended ended = run("Z", "");
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(ended.out, "Bad command or file name\n");
    EXPECT_EQ(starts(), (Lines{"zarn"}));
}

TEST_F(StartCommand, MonthlyReportGoesThroughTheBatchAndBringsTheMainMenuBack) {
    // A current project and a printer that is ready.
    store_current_project();
    system_.write_file("printer.out", "");
    const ScopedVariable printer("ZARN_PRINTER", system_.host("printer.out"));
    link_program(START_PROBE_PATH, "quorvel");

    // The first run of the shell takes "11", the second "7": one script.
    const Ended ended = run("Z", "11\n# back in the main menu\n7");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    // The shell is the real one here, so its two runs are not recorded.
    EXPECT_EQ(starts(), (Lines{"quorvel"}));
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), exit_batch);
    int main_menus = 0;
    for (const Screen& screen : screens()) {
        for (const std::string& row : screen.rows) {
            if (row.find("Main Menu") != std::string::npos) ++main_menus;
        }
    }
    // One main menu for each run of the shell: before the 11, and after quorvel.
    EXPECT_EQ(main_menus, 2);
}

}  // namespace
}  // namespace zarn::testing
