/*
 * Checks that one process at a time can hold a system directory, that the hold ends with its
 * process, and that it can be handed to a child through a descriptor whose number stands in
 * ZARN_SYSTEM_HOLD. The processes are real: ForkedHolder holds from a second process, in_child
 * brings a result back as an exit code, and a probe program writes what it received to a report
 * file. The fixture supplies a temporary system directory and the two environment variables that
 * the code under test reads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_exec.h"
#include "platform/system_hold.h"
#include "tests/support/program_run.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::platform {
namespace {

namespace fs = std::filesystem;

using testing::ScopedVariable;
using Result = HoldAttempt::Result;

// Runs `body` in a forked child and gives its exit code (-1 when it did not
// exit on its own).
int in_child(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // _exit runs no destructors or exit handlers, so the child's copy of the fixture is not torn
    // down. Only the low 8 bits of the result reach the parent, so it has to lie in 0 to 255.
    if (child == 0) ::_exit(body());
    int status = 0;
    // A failed fork is tested first because waitpid(-1) would wait for any child at all.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A forked process that tries to hold a system directory, tells how it went
// and keeps what it took until it is told to end or is killed.
class ForkedHolder {
public:
    // With `exits` the child sees its pipe close and leaves by itself; with `killed` it gets
    // SIGKILL and can run no code to give the hold back.
    enum class End { exits, killed };

    explicit ForkedHolder(const std::string& system_dir) {
        // `told` carries one byte from the child, 'y' or 'n'. Nothing is ever written to
        // `release`: its closing is the message.
        int told[2];
        int release[2];
        // On failure pid_ stays -1 and holds_ false, so holds() reports it and end() does nothing.
        if (::pipe2(told, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(told[0]);
            ::close(release[1]);
            // The descriptor in the discarded result is not closed here, so the hold lasts as long
            // as the child.
            const char held = try_hold(system_dir).result == Result::taken ? 'y' : 'n';
            if (::write(told[1], &held, 1) != 1) ::_exit(1);
            char ignored = 0;
            // Until the parent closes its end.
            while (::read(release[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(told[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 0;
        // Blocks until the child has tried, so the outcome is settled when the constructor
        // returns. The parent has closed its own write end, so a child that dies early gives 0
        // bytes here instead of a hang.
        holds_ = pid_ > 0 && ::read(told[0], &held, 1) == 1 && held == 'y';
        ::close(told[0]);
    }
    ~ForkedHolder() { end(End::killed); }
    // A copy would signal the same process and close the same descriptor a second time.
    ForkedHolder(const ForkedHolder&) = delete;
    ForkedHolder& operator=(const ForkedHolder&) = delete;

    pid_t pid() const { return pid_; }
    bool holds() const { return holds_; }

    // Ends the holder and waits until it has gone.
    void end(End how) {
        // Covers a fork that failed as well as a second call, such as the destructor's after an
        // explicit end().
        if (pid_ <= 0) return;
        if (how == End::killed) ::kill(pid_, SIGKILL);
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        // Once waited for, the number may be given to another process, so it must not be signalled
        // again.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

class SystemHoldTest : public ::testing::Test {
protected:
    std::string hold_file() const { return system_.host("ZARN/.zarn-hold"); }

    testing::TempSystem system_;
    // Needs system_ to be declared above it, as members are initialised in order of declaration.
    ScopedVariable system_dir_{"ZARN_SYSTEM_DIR", system_.system_dir()};
    ScopedVariable inherited_{"ZARN_SYSTEM_HOLD", std::nullopt};
};

TEST_F(SystemHoldTest, IsRefusedNamingItsHolderUntilTheHolderEndsInAnyWay) {
    for (const ForkedHolder::End end : {ForkedHolder::End::exits, ForkedHolder::End::killed}) {
        SCOPED_TRACE(end == ForkedHolder::End::killed ? "killed" : "exits");
        ForkedHolder holder(system_.system_dir());
        ASSERT_TRUE(holder.holds());

        const HoldAttempt refused = try_hold(system_.system_dir());
        EXPECT_EQ(refused.result, Result::held_elsewhere);
        EXPECT_EQ(refused.holder, holder.pid());
        // A refused attempt leaves the caller nothing to close.
        EXPECT_EQ(refused.descriptor, -1);

        holder.end(end);
        // end() has waited for the holder, so there is no race with a process that is still going
        // away.
        const HoldAttempt next = try_hold(system_.system_dir());
        ASSERT_EQ(next.result, Result::taken);
        // Close-on-exec keeps the hold from slipping into programs that this process starts.
        EXPECT_NE(::fcntl(next.descriptor, F_GETFD) & FD_CLOEXEC, 0);
        ::close(next.descriptor);
    }
    // The empty hold file is all that the holds left in the system directory.
    EXPECT_EQ(system_.names("ZARN"), std::vector<std::string>{".zarn-hold"});
    // The file outlives the holds, so its presence alone does not mean that the directory is held.
    EXPECT_EQ(fs::file_size(hold_file()), 0u);
}

TEST_F(SystemHoldTest, AnInheritedNumberCountsOnlyForTheHoldersOwnDescriptor) {
    const HoldAttempt held = try_hold(system_.system_dir());
    ASSERT_EQ(held.result, Result::taken);
    const std::string holders_descriptor = std::to_string(held.descriptor);

    // What ZARN_SYSTEM_HOLD names in a forked child, which shares the
    // holder's descriptor as a child handed the hold does.
    struct Case {
        const char* what;
        // A function rather than a string, because it must run in the child: a descriptor opened
        // there has a number that is valid only there.
        std::function<std::string()> number;
        Result expected;
    };
    const std::string hold_path = hold_file();
    const Case cases[] = {
        {"the holder's descriptor", [&] { return holders_descriptor; }, Result::inherited},
        {"another open of the hold file, as a forger has one",
         [&] { return std::to_string(::open(hold_path.c_str(), O_RDONLY)); },
         Result::held_elsewhere},
        {"another file", [] { return std::to_string(::open("/dev/null", O_RDONLY)); },
         Result::held_elsewhere},
        {"a closed descriptor", [] { return std::string("999"); }, Result::held_elsewhere},
        {"no number", [&] { return holders_descriptor + "x"; }, Result::held_elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The enum value travels as the child's exit code, and the -1 of a child that failed
        // matches no expected result.
        const int result = in_child([&] {
            ::setenv("ZARN_SYSTEM_HOLD", c.number().c_str(), 1);
            return static_cast<int>(try_hold(system_.system_dir()).result);
        });
        EXPECT_EQ(result, static_cast<int>(c.expected));
    }
    // Still held: the children took nothing from the holder.
    EXPECT_EQ(try_hold(system_.system_dir()).result, Result::held_elsewhere);
    ::close(held.descriptor);
}

TEST_F(SystemHoldTest, IsHandedOnlyToTheProgramsStartedToShareIt) {
    fs::copy_file(HOLD_PROBE_PATH, system_.host("ZARN/probe"));
    fs::permissions(system_.host("ZARN/probe"), fs::perms::owner_exec, fs::perm_options::add);
    const ScopedVariable report{"HOLD_PROBE_OUT", system_.host("report.txt")};
    const auto probe_report = [&](dos::ChildHold hold) {
        // The starting program holds the directory for its run.
        const int ended = in_child([&] {
            ::setenv("ZARN_SYSTEM_HOLD", "7", 1);  // inherited from somewhere, naming nothing
            // The number set above names no hold, so it must not keep this process from taking the
            // directory itself.
            hold_system_directory();
            // A start that failed is told by 100 + its DOS code.
            int exit_code = -1;
            const int start = dos::start_program("PROBE", {}, exit_code, hold);
            // For example, a start refused with code 2 ends as 102. The 0 expected below therefore
            // means that the probe started and itself ended with 0.
            return start == 0 ? exit_code : 100 + start;
        });
        EXPECT_EQ(ended, 0);
        std::map<std::string, std::string> values;
        for (const std::string& line : testing::lines_of(system_.read_file("report.txt"))) {
            // Splits at the first blank: "result inherited" becomes the key "result" with the
            // value "inherited". Without a blank, npos + 1 wraps to 0 and the whole line is both
            // key and value.
            const auto blank = line.find(' ');
            values[line.substr(0, blank)] = line.substr(blank + 1);
        }
        return values;
    };

    const auto shared = probe_report(dos::ChildHold::shared);
    EXPECT_NE(shared.at("variable"), "none");
    EXPECT_EQ(shared.at("open"), "1");
    EXPECT_EQ(shared.at("result"), "inherited");
    // Its own children get it only when it hands it on in turn.
    EXPECT_EQ(shared.at("close-on-exec"), "yes");

    // The starting program still holds the directory while this probe runs, so the probe is
    // refused and can name a holder.
    const auto outside = probe_report(dos::ChildHold::none);
    EXPECT_EQ(outside.at("variable"), "none");
    EXPECT_EQ(outside.at("open"), "0");
    EXPECT_EQ(outside.at("result"), "held_elsewhere");
    EXPECT_NE(outside.at("holder"), "none");
}

TEST_F(SystemHoldTest, TheRefusalNamesTheDirectoryAndTheHolderOrTheReason) {
    // Filled in by hand, so that the wording can be compared with a fixed process number and no
    // real hold is needed.
    HoldAttempt held_elsewhere;
    held_elsewhere.result = Result::held_elsewhere;
    held_elsewhere.holder = 4242;
    EXPECT_EQ(refusal_text(held_elsewhere, "/home/u/zarn/ZARN"),
              "Zarn is already running in another terminal (process 4242): only one can use "
              "the system directory /home/u/zarn/ZARN at a time.");
    // With no known holder the part in brackets is left out and the rest of the sentence stays the
    // same.
    held_elsewhere.holder.reset();
    EXPECT_EQ(refusal_text(held_elsewhere, "/home/u/zarn/ZARN"),
              "Zarn is already running in another terminal: only one can use the system "
              "directory /home/u/zarn/ZARN at a time.");

    const std::string missing = system_.host("NOWHERE");
    // The directory is missing, so the hold file cannot be made in it. The attempt keeps the
    // errno, from which the text takes its reason.
    const HoldAttempt unavailable = try_hold(missing);
    EXPECT_EQ(unavailable.result, Result::unavailable);
    EXPECT_EQ(unavailable.error, ENOENT);
    EXPECT_EQ(refusal_text(unavailable, missing), "Zarn cannot start: the system directory " +
                                                      missing + " cannot be held for this run (" +
                                                      missing +
                                                      "/.zarn-hold: No such file or directory).");
}

}  // namespace
}  // namespace zarn::platform
