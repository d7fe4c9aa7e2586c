#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/close_range.h>
#include <stdlib.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_exec.h"
#include "platform/drives.h"
#include "platform/settings.h"
#include "platform/terminal_handover.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::dos {
namespace {

namespace fs = std::filesystem;

using testing::ScopedVariable;

// Registers terminal hooks for one test.
class ScopedHandover {
public:
    explicit ScopedHandover(platform::TerminalHandover hooks) {
        platform::set_terminal_handover(std::move(hooks));
    }
    ~ScopedHandover() { platform::set_terminal_handover({}); }
    ScopedHandover(const ScopedHandover&) = delete;
    ScopedHandover& operator=(const ScopedHandover&) = delete;
};

// What the probe wrote about itself.
struct ProbeReport {
    std::vector<std::string> arguments;
    std::string cwd;
    std::string system;
    std::string default_signals;
};

class DosExecTest : public ::testing::Test {
protected:
    DosExecTest() { system_.make_directory("ZARN/PROJ1/SUB"); }

    // The probe as a host file below the temporary folder.
    void install_probe(const std::string& relative) const {
        fs::copy_file(EXEC_PROBE_PATH, system_.host(relative));
        fs::permissions(system_.host(relative), fs::perms::owner_exec, fs::perm_options::add);
    }

    void write_executable(const std::string& relative, std::string_view contents) const {
        system_.write_file(relative, contents);
        fs::permissions(system_.host(relative), fs::perms::owner_all);
    }

    bool probe_ran() const { return system_.exists(report_name); }

    ProbeReport report() const {
        ProbeReport result;
        std::istringstream lines(system_.read_file(report_name));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("arg:")) result.arguments.push_back(line.substr(4));
            if (line.starts_with("cwd:")) result.cwd = line.substr(4);
            if (line.starts_with("system:")) result.system = line.substr(7);
            if (line.starts_with("default-signals:")) result.default_signals = line.substr(16);
        }
        return result;
    }

    static constexpr const char* report_name = "probe-report.txt";

    testing::TempSystem system_;
    ScopedVariable report_path_{"EXEC_PROBE_OUT", system_.host(report_name)};
    ScopedVariable probe_exit_{"EXEC_PROBE_EXIT", std::nullopt};
};

TEST_F(DosExecTest, FindsProgramInItsOwnDirectoryOnly) {
    struct Case {
        const char* host_file;  // where the probe lies, below the temporary folder
        const char* current_directory;
        const char* program;
        int expected;
    };
    const Case cases[] = {
        {"ZARN/probe", "C:\\ZARN", "Probe.exe", 0},
        {"ZARN/PROBE.EXE", "C:\\ZARN", "Probe.exe", 0},
        {"ZARN/probe.exe", "C:\\ZARN", "PROBE.EXE", 0},
        {"ZARN/Probe", "C:\\ZARN", "probe.COM", 0},
        {"ZARN/probe", "C:\\ZARN", "PROBE", 0},
        {"ZARN/probe", "C:\\ZARN\\PROJ1\\SUB", "..\\..\\Probe.exe", 0},
        {"ZARN/PROJ1/probe", "C:\\ZARN", "c:\\zarn\\proj1\\PROBE.EXE", 0},
        {"A/probe", "C:\\ZARN", "A:\\PROBE.EXE", 0},
        // Only EXE and COM lose their extension, and none is ever added.
        {"ZARN/probe", "C:\\ZARN", "PROBE.BAT", 2},
        {"ZARN/probe.exe", "C:\\ZARN", "PROBE", 2},
        // No search path: not the current directory, not the system directory.
        {"ZARN/probe", "C:\\ZARN\\PROJ1", "PROBE.EXE", 2},
        {"ZARN/PROJ1/probe", "C:\\ZARN", "PROBE.EXE", 2},
        {"ZARN/probe", "C:\\ZARN", "PRO?E.EXE", 2},
        {"ZARN/probe", "C:\\ZARN", "P*", 2},
        {"ZARN/probe", "C:\\ZARN", "MISSING.EXE", 2},
        {"ZARN/probe", "C:\\ZARN", "NODIR\\X.EXE", 3},
        {"ZARN/probe", "C:\\ZARN", "PROBE\\X.EXE", 3},
        {"ZARN/probe", "C:\\ZARN", "Q:\\PROBE.EXE", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host_file) + " from " + c.current_directory + " as " +
                     c.program);
        install_probe(c.host_file);
        ASSERT_EQ(drives().change_directory(c.current_directory), 0);
        int exit_code = -1;
        EXPECT_EQ(start_program(c.program, {}, exit_code), c.expected);
        EXPECT_EQ(probe_ran(), c.expected == 0);
        EXPECT_EQ(exit_code, c.expected == 0 ? 0 : -1);  // left alone when the start failed
        fs::remove(system_.host(c.host_file));
        fs::remove(system_.host(report_name));
    }
}

TEST_F(DosExecTest, StartsAProgramThatTheInstallationLinkedIn) {
    // The installation links the built programs into the system directory.
    fs::create_symlink(EXEC_PROBE_PATH, system_.host("ZARN/probe"));
    int exit_code = -1;
    EXPECT_EQ(start_program("Probe.exe", {"1"}, exit_code), 0);
    EXPECT_EQ(report().arguments, std::vector<std::string>{"1"});
}

TEST_F(DosExecTest, RefusesWhatIsNotAProgram) {
    const auto start = [](std::string_view program) {
        int exit_code = -1;
        const int result = start_program(program, {}, exit_code);
        EXPECT_EQ(exit_code, -1) << program;
        return result;
    };
    const std::string text = "echo this would be a shell script\n";
    system_.write_file("ZARN/PROBE.EXE", text);  // no execute bit
    EXPECT_EQ(start("PROBE.EXE"), 5);
    fs::remove(system_.host("ZARN/PROBE.EXE"));

    // A directory is never a program: the name finds nothing.
    system_.make_directory("ZARN/probe");
    EXPECT_EQ(start("PROBE.EXE"), 2);
    EXPECT_EQ(start("PROBE"), 2);
    fs::remove(system_.host("ZARN/probe"));

    // Executable, but neither a binary nor a "#!" script.
    write_executable("ZARN/probe", text);
    EXPECT_EQ(start("PROBE.EXE"), 11);
    fs::remove(system_.host("ZARN/probe"));

    fs::create_symlink(system_.host("ZARN/gone"), system_.host("ZARN/probe"));
    EXPECT_EQ(start("PROBE.EXE"), 2);

    // The mounts' own folders are directories too.
    EXPECT_EQ(start("C:\\ZARN"), 5);
    EXPECT_EQ(start("A:\\"), 5);
}

TEST_F(DosExecTest, ADirectoryNamedLikeTheProgramNeverStandsInItsWay) {
    // A project directory may bear the name of any program that the system
    // starts: the suite's own and the installation's.
    struct Case {
        const char* program;    // as the system starts it
        const char* host_name;  // the program's file
        const char* directory;  // beside it
    };
    const Case cases[] = {
        {"Setup.exe", "setup", "SETUP"},
        {"tollamy.exe", "tollamy", "TOLLAMY"},
        {"brisken.exe", "brisken", "BRISKEN"},
        {"haldrun.exe", "haldrun", "HALDRUN"},
        {"Kestrane.exe", "kestrane", "KESTRANE"},
        {"plim.exe", "plim", "PLIM"},
        {"load.exe", "load", "LOAD"},
        {"convert.exe", "convert", "CONVERT"},
        {"Summary.exe", "Summary", "SUMMARY"},
        {"KELBIT.com", "Kelbit", "KELBIT"},
        {"bivrant.exe", "bivrant", "BIVRANT"},
        {"Skarnel.exe", "Skarnel", "SKARNEL"},
        {"Dastrel.exe", "Dastrel", "DASTREL"},
        {"QUORVEL", "quorvel", "QUORVEL"},
        {"FORMAT", "format", "FORMAT"},
        {"ZARN.EXE", "zarn", "ZARN"},
        // The directory in the very spelling the program is started by.
        {"load.exe", "LOAD", "load"},
        {"PLIM.EXE", "plim.exe", "PLIM.EXE"},
    };
    for (const bool linked : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.program) + (linked ? ", linked in" : ", copied in"));
            system_.make_directory(std::string("ZARN/") + c.directory);
            const std::string file = std::string("ZARN/") + c.host_name;
            if (linked) {
                fs::create_symlink(EXEC_PROBE_PATH, system_.host(file));
            } else {
                install_probe(file);
            }
            int exit_code = -1;
            EXPECT_EQ(start_program(c.program, {"1"}, exit_code), 0);
            EXPECT_TRUE(probe_ran());
            fs::remove(system_.host(file));
            fs::remove(system_.host(std::string("ZARN/") + c.directory));
            fs::remove(system_.host(report_name));
        }
    }
}

TEST_F(DosExecTest, PassesEachWordAsOneArgumentWithoutShell) {
    install_probe("ZARN/probe");
    system_.write_file("ZARN/x", "must survive");
    const std::vector<std::string> arguments = {
        "one", "two words", "", "$(rm -rf x); `id`", "*", "a\"b'c\\d", "<in >out | tee", "  "};
    int exit_code = -1;
    ASSERT_EQ(start_program("PROBE.EXE", arguments, exit_code), 0);
    EXPECT_EQ(report().arguments, arguments);
    EXPECT_TRUE(system_.exists("ZARN/x"));
}

TEST_F(DosExecTest, ReturnsChildExitCodeApartFromResult) {
    install_probe("ZARN/probe");
    for (const int code : {0, 1, 7, 255}) {
        SCOPED_TRACE(code);
        const ScopedVariable exit_with("EXEC_PROBE_EXIT", std::to_string(code));
        int exit_code = -1;
        EXPECT_EQ(start_program("PROBE.EXE", {}, exit_code), 0);
        EXPECT_EQ(exit_code, code);
    }
}

TEST_F(DosExecTest, ReportsSignalAs128PlusItsNumber) {
    write_executable("ZARN/killer", "#!/bin/sh\nkill -TERM $$\n");
    int exit_code = -1;
    EXPECT_EQ(start_program("KILLER.COM", {}, exit_code), 0);
    EXPECT_EQ(exit_code, 128 + SIGTERM);
}

TEST_F(DosExecTest, KeepsWaitingWhenSignalsInterrupt) {
    write_executable("ZARN/sleeper", "#!/bin/sh\nsleep 0.3\nexit 4\n");
    // A handler without SA_RESTART, as a resize or timer handler may be, makes
    // every wait return early with EINTR.
    struct sigaction tick {};
    tick.sa_handler = [](int) {};
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGALRM, &tick, &previous), 0);
    const itimerval every_10_ms{{0, 10'000}, {0, 10'000}};
    ASSERT_EQ(::setitimer(ITIMER_REAL, &every_10_ms, nullptr), 0);
    int exit_code = -1;
    const int result = start_program("SLEEPER.EXE", {}, exit_code);
    const itimerval stop{};
    ::setitimer(ITIMER_REAL, &stop, nullptr);
    ::sigaction(SIGALRM, &previous, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(exit_code, 4);
}

// The parent's handling of a signal, to compare before and after a start.
struct Handling {
    void (*handler)(int) = nullptr;
    int flags = 0;
    bool operator==(const Handling&) const = default;
};

Handling handling_of(int signal_number) {
    struct sigaction action {};
    ::sigaction(signal_number, nullptr, &action);
    return {action.sa_handler, action.sa_flags};
}

TEST_F(DosExecTest, TheChildStartsWithTheKeyboardSignalsAtTheirDefault) {
    install_probe("ZARN/probe");
    // Whatever the parent had: ignored (as under nohup) or its own handler.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction handle {};
    handle.sa_handler = [](int) {};
    std::vector<struct sigaction> previous(3);
    ::sigaction(SIGINT, &ignore, &previous[0]);
    ::sigaction(SIGQUIT, &handle, &previous[1]);
    ::sigaction(SIGTSTP, &ignore, &previous[2]);
    const std::vector<Handling> before = {handling_of(SIGINT), handling_of(SIGQUIT),
                                          handling_of(SIGTSTP)};
    int exit_code = -1;
    const int result = start_program("PROBE.EXE", {}, exit_code);
    const std::vector<Handling> after = {handling_of(SIGINT), handling_of(SIGQUIT),
                                         handling_of(SIGTSTP)};
    ::sigaction(SIGINT, &previous[0], nullptr);
    ::sigaction(SIGQUIT, &previous[1], nullptr);
    ::sigaction(SIGTSTP, &previous[2], nullptr);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(report().default_signals, " INT QUIT TSTP");
    // The parent's own handling comes back once the child has ended.
    EXPECT_TRUE(after == before);
}

using DosExecDeathTest = DosExecTest;

TEST_F(DosExecDeathTest, TheKeyboardsInterruptAndQuitReachOnlyTheChild) {
    // The terminal sends Ctrl+C and Ctrl+backslash to its whole foreground, the
    // waiting parent included: here the child sends them to both.
    write_executable("ZARN/keys", "#!/bin/sh\nkill -INT $PPID\nkill -QUIT $PPID\nkill -INT $$\n");
    write_executable("ZARN/after", "#!/bin/sh\nexit 6\n");
    EXPECT_EXIT(
        {
            ::alarm(20);
            int ended_by = -1;
            const int result = start_program("KEYS.EXE", {}, ended_by);
            // The parent goes on and starts the next program.
            int exit_code = -1;
            const int next = start_program("AFTER.EXE", {}, exit_code);
            std::fprintf(stderr, "started %d, ended by %d, next %d with %d\n", result, ended_by,
                         next, exit_code);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "started 0, ended by " + std::to_string(128 + SIGINT) + ", next 0 with 6");
}

TEST_F(DosExecDeathTest, AChildStoppedFromTheKeyboardIsContinued) {
    // As Ctrl+Z stops a child: it goes on and ends, and the parent with it.
    write_executable("ZARN/stopper", "#!/bin/sh\nkill -TSTP $$\nkill -STOP $$\nexit 4\n");
    EXPECT_EXIT(
        {
            // Waiting for ever ends the test here instead; the stopped child
            // must not keep the death test's pipe open.
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            ::alarm(20);
            int exit_code = -1;
            const int result = start_program("STOPPER.EXE", {}, exit_code);
            std::fprintf(stderr, "started %d, ended with %d\n", result, exit_code);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "started 0, ended with 4");
}

TEST_F(DosExecTest, RunsInCurrentDosDirectoryAndKnowsSystemDirectory) {
    install_probe("ZARN/probe");
    // Unset, the system directory is where the parent started: only what
    // the parent passes on lets a child elsewhere find the same one.
    const ScopedVariable no_system_dir("ZARN_SYSTEM_DIR", std::nullopt);
    const std::string system_directory = platform::system_directory();
    struct Case {
        const char* current_directory;
        const char* host_directory;  // below the temporary folder
    };
    const Case cases[] = {
        {"C:\\ZARN", "ZARN"},
        {"C:\\ZARN\\proj1\\sub", "ZARN/PROJ1/SUB"},
        {"A:\\", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current_directory);
        ASSERT_EQ(drives().change_directory(c.current_directory), 0);
        int exit_code = -1;
        ASSERT_EQ(start_program("C:\\ZARN\\PROBE.EXE", {}, exit_code), 0);
        const ProbeReport probe = report();
        EXPECT_EQ(probe.cwd, fs::canonical(system_.host(c.host_directory)).string());
        EXPECT_EQ(probe.system, system_directory);
    }
}

TEST_F(DosExecTest, ChildInheritsOpenDescriptors) {
    const int descriptor =
        ::open(system_.host("inherited.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(descriptor, 0);
    write_executable("ZARN/writer",
                     "#!/bin/sh\nprintf inherited >&" + std::to_string(descriptor) + "\n");
    int exit_code = -1;
    EXPECT_EQ(start_program("WRITER.EXE", {}, exit_code), 0);
    ::close(descriptor);
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(system_.read_file("inherited.txt"), "inherited");
}

TEST_F(DosExecTest, HandsTerminalOverOnlyAroundTheChild) {
    std::vector<std::string> events;
    const auto record = [&](const std::string& event) {
        events.push_back(probe_ran() ? event + ", child done" : event);
    };
    const ScopedHandover hooks({[&] { record("release"); }, [&] { record("resume"); }, {}});
    install_probe("ZARN/probe");
    write_executable("ZARN/text", "not a program\n");
    system_.write_file("ZARN/plain", "not executable\n");
    struct Case {
        const char* program;
        int expected;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"PROBE.EXE", 0, {"release", "resume, child done"}},
        // Failed spawns get the terminal back too.
        {"TEXT.EXE", 11, {"release", "resume"}},
        // Nothing to hand over when there is no program to start.
        {"MISSING.EXE", 2, {}},
        {"PLAIN.EXE", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        events.clear();
        fs::remove(system_.host(report_name));
        int exit_code = -1;
        EXPECT_EQ(start_program(c.program, {}, exit_code), c.expected);
        EXPECT_EQ(events, c.events);
    }
}

}  // namespace
}  // namespace zarn::dos
