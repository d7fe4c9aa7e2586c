// The lock over a shared table's record count, against this program's own
// handle and against another program.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/inspection.h"
#include "engine/tbxdbf.h"
#include "engine/tbxlock.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::engine {
namespace {

using std::chrono::milliseconds;
using testing::EngineTest;

// Has to name the same file as the fixture's table_path. Otherwise the child processes would lock
// a file that the table under test never touches.
constexpr const char* table_file = "C:\\ZARN\\TEST.DBF";

// Another program that opens the table with its own handle and holds the
// record-count region: until it is let go, or for a while.
class AnotherProgram {
public:
    // Forks a child, so that the lock belongs to another process. One pipe brings the child's
    // answer back and the other tells it when to let go. The constructor returns only after the
    // answer has come, so a test cannot run ahead of the lock. A hold of 0 means until let_go.
    explicit AnotherProgram(milliseconds hold_for = milliseconds{0}) {
        int ready[2] = {-1, -1};
        int release[2] = {-1, -1};
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        // If the fork fails, the parent's read below meets the end of the pipe, because no write
        // end is left open; locked_ stays false and let_go has no child to wait for.
        child_ = ::fork();
        // The child closes its copy of the release pipe's write end, since its own read would
        // otherwise never see the end of the pipe. It leaves through _exit, so that it does not
        // run the test program's exit handlers a second time.
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            dos::DosFile own;
            int result = dos::open_file(table_file, dos::OpenMode::read_write, own);
            // This has to be the very region that TB_LOCKRC takes, the record count in the header;
            // locks on other bytes would not conflict.
            if (result == 0) result = own.lock_region(4, 4);
            const char answer = static_cast<char>(result);
            (void)!::write(ready[1], &answer, 1);
            // The sleep starts after the answer is sent, so the parent sees a little less than the
            // full hold.
            if (hold_for.count() > 0) {
                std::this_thread::sleep_for(hold_for);
            } else {
                // Nothing is ever written to this pipe. The read returns when the parent closes
                // its end, and also when the parent dies, so no child stays behind with the lock.
                char ignored = 0;
                (void)!::read(release[0], &ignored, 1);  // returns when the parent lets go
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        // Starts at 1, so that only a 0 really received from the child counts as a held lock; a
        // child that ended without an answer does not.
        char answer = 1;
        locked_ = ::read(ready[0], &answer, 1) == 1 && answer == 0;
        ::close(ready[0]);
    }
    ~AnotherProgram() { let_go(); }
    // A copy would close the same descriptor and wait for the same child twice.
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    bool locked() const { return locked_; }

    // Waits for the child to end, because its lock goes with its process: after the return the
    // region is free. With a timed hold it blocks until the sleep is over. Both fields go back to
    // -1, so the destructor does nothing after an explicit call.
    void let_go() {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

// What another program gets when it tries to lock the region once.
int lock_from_another_program() {
    // Tries once from a forked child with a handle of its own and brings the code back as the exit
    // status: 0 if the region was free, -1 if the child did not exit normally. An exit status
    // holds 8 bits, so this works for codes below 256. The lock ends with the child, so a
    // successful try leaves the region free.
    const pid_t child = ::fork();
    if (child == 0) {
        dos::DosFile own;
        int result = dos::open_file(table_file, dos::OpenMode::read_write, own);
        if (result == 0) result = own.lock_region(4, 4);
        ::_exit(result);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RegionLockTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        create_name_table({"A"});
    }

    DFILE open_table(std::int16_t mode) {
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, mode, table), SUCCESS);
        return table;
    }

    // Shows what the engine believes about its lock. Whether the operating system agrees is a
    // separate question, which lock_from_another_program answers.
    static std::uint8_t lock_flag(DFILE table) {
        TableState state;
        EXPECT_EQ(inspect_table(table, state), SUCCESS);
        return state.LOCKFLAG;
    }
};

// The failure set up here works as a tripwire: a TB_LOCKRC that reached the host would use it up,
// and the direct lock at the end would then succeed.
TEST_F(RegionLockTest, ATableForOneUserAnswersEveryActionWithMinusOne) {
    DFILE table = open_table(TBLSINGLE);
    zarn::testing::FaultyHostIo faulty;
    platform::ScopedHostIo installed(faulty);
    faulty.fail(zarn::testing::HostOp::lock, EIO);  // the next lock call of the host fails
    // The unknown actions 7 and -1 also answer TBLFAIL here, where a shared table answers
    // TBLBADACTION, so the mode is looked at before the action.
    for (const std::int16_t action : {0, 1, 2, 3, 7, -1}) {
        EXPECT_EQ(TB_LOCKRC(table, action), TBLFAIL) << "action " << action;
    }
    // No action reached the operating system: the failure is still pending.
    dos::DosFile other;
    ASSERT_EQ(dos::open_file(table_path, dos::OpenMode::read_write, other), 0);
    EXPECT_NE(other.lock_region(4, 4), 0);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(RegionLockTest, ASharedTableAnswersInTheOrderOfItsChecks) {
    struct Step {
        std::int16_t action;
        std::int16_t expected;
        std::uint8_t flag_after;
    };
    // Each step starts from the state the one before left, so the order matters. Once the handle
    // has the lock, even the waiting action answers TBLSELFLK at once, and so a handle never waits
    // for itself. The last two steps show that the bad actions did no harm.
    const std::vector<Step> steps{
        {TBLLOCKNOWAIT, SUCCESS, TBLNRRECSLOCK},
        {TBLLOCKNOWAIT, TBLSELFLK, TBLNRRECSLOCK},
        {TBLLOCKWAIT, TBLSELFLK, TBLNRRECSLOCK},
        {TBLTESTLOCK, TBLNRECLK, TBLNRRECSLOCK},
        {TBLUNLOCK, SUCCESS, 0},
        {TBLUNLOCK, TBLNVLOCK, 0},
        {TBLTESTLOCK, TBLFREE, 0},
        {7, TBLBADACTION, 0},
        {-1, TBLBADACTION, 0},
        {TBLLOCKWAIT, SUCCESS, TBLNRRECSLOCK},
        {TBLUNLOCK, SUCCESS, 0},
    };
    for (const std::int16_t mode : {TBLSHARED, TBLAUTO}) {
        DFILE table = open_table(mode);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // A failed step does not stop the loop, so one wrong state can upset the steps after
            // it; the first failure reported is the one to look at.
            EXPECT_EQ(TB_LOCKRC(table, steps[i].action), steps[i].expected)
                << "mode " << mode << ", step " << i + 1 << ": action " << steps[i].action;
            EXPECT_EQ(lock_flag(table), steps[i].flag_after)
                << "mode " << mode << ", step " << i + 1;
        }
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

// The second try from outside would fail if TBLTESTLOCK took the region to find out whether it is
// free and did not give it back.
TEST_F(RegionLockTest, TheLockKeepsOtherProgramsOutAndTheTestLeavesTheRegionFree) {
    DFILE table = open_table(TBLSHARED);
    ASSERT_EQ(TB_LOCKRC(table, TBLLOCKNOWAIT), SUCCESS);
    EXPECT_EQ(lock_from_another_program(), dos::code::lock_violation);
    ASSERT_EQ(TB_LOCKRC(table, TBLUNLOCK), SUCCESS);
    ASSERT_EQ(TB_LOCKRC(table, TBLTESTLOCK), TBLFREE);
    EXPECT_EQ(lock_from_another_program(), 0);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(RegionLockTest, ARegionAnotherProgramHoldsIsLocked) {
    DFILE table = open_table(TBLSHARED);
    AnotherProgram other;
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(TB_LOCKRC(table, TBLTESTLOCK), TBLLOCKED);
    EXPECT_EQ(TB_LOCKRC(table, TBLLOCKNOWAIT), TBLLOCKED);
    // A refused lock must not set the flag, or a later unlock would give back a region that was
    // never taken.
    EXPECT_EQ(lock_flag(table), 0);
    // Returns only once the other process has ended, so the answers below do not race with it.
    other.let_go();
    EXPECT_EQ(TB_LOCKRC(table, TBLTESTLOCK), TBLFREE);
    EXPECT_EQ(TB_LOCKRC(table, TBLLOCKNOWAIT), SUCCESS);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(RegionLockTest, AWaitingLockAndASharedOpenWaitUntilTheRegionIsFree) {
    constexpr milliseconds hold{150};
    DFILE table = open_table(TBLSHARED);
    {
        AnotherProgram other(hold);
        ASSERT_TRUE(other.locked());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(TB_LOCKRC(table, TBLLOCKWAIT), SUCCESS);
        // The child's 150 ms begin before the clock is read here, so the wait measured can be
        // shorter. Half of it, 75 ms, leaves slack and still tells a wait from an immediate
        // answer.
        EXPECT_GE(std::chrono::steady_clock::now() - start, hold / 2);
        EXPECT_EQ(lock_flag(table), TBLNRRECSLOCK);
        EXPECT_EQ(lock_from_another_program(), dos::code::lock_violation);
    }
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);  // the close gives the region back
    {
        AnotherProgram other(hold);
        ASSERT_TRUE(other.locked());
        const auto start = std::chrono::steady_clock::now();
        table = open_table(TBLSHARED);
        EXPECT_GE(std::chrono::steady_clock::now() - start, hold / 2);
        // The open waits for the region but does not keep it: the flag is 0 as soon as the open
        // returns.
        EXPECT_EQ(lock_flag(table), 0);
    }
    EXPECT_EQ(lock_from_another_program(), 0);  // the open gave the region back
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(RegionLockTest, AFailedLockCallIsNeverTakenForAFreeRegion) {
    DFILE table = open_table(TBLSHARED);
    zarn::testing::FaultyHostIo faulty;
    platform::ScopedHostIo installed(faulty);
    struct Case {
        std::int16_t action;
        std::int16_t expected;
    };
    // Each round sets up one failure of the host. The waiting lock also gives up with TBLLOCKED on
    // such an error and does not go on trying.
    for (const Case c : {Case{TBLTESTLOCK, TBLLOCKED}, Case{TBLLOCKNOWAIT, TBLLOCKED},
                         Case{TBLLOCKWAIT, TBLLOCKED}}) {
        faulty.fail(zarn::testing::HostOp::lock, EIO);
        EXPECT_EQ(TB_LOCKRC(table, c.action), c.expected) << "action " << c.action;
        EXPECT_EQ(lock_flag(table), 0) << "action " << c.action;
    }
    // An unlock that the operating system refuses still gives the region up.
    ASSERT_EQ(TB_LOCKRC(table, TBLLOCKNOWAIT), SUCCESS);
    faulty.fail(zarn::testing::HostOp::lock, EIO);
    // The answer is an error although the flag is cleared, so a caller must not take a failed
    // unlock to mean that this handle still has the lock.
    EXPECT_EQ(TB_LOCKRC(table, TBLUNLOCK), TBLLOCKED);
    EXPECT_EQ(lock_flag(table), 0);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(RegionLockTest, ChangesToASharedTableKeepItsFileAndItsLock) {
    // Inserts and removals change the file in place: another handle of the
    // table sees them, and the lock this handle holds keeps others out all
    // along. A change that fails leaves both as they were.
    DFILE table = open_table(TBLSHARED);
    // Opened before the lock is taken, since a shared open waits for the region. At this point the
    // table has one record, which is why this handle later sees B alone.
    DFILE other = open_table(TBLSHARED);
    ASSERT_EQ(TB_LOCKRC(table, TBLLOCKNOWAIT), SUCCESS);
    const auto record = [](std::string_view text) { return testing::record_of(text, 11); };
    // Reads until the first answer that is not SUCCESS and keeps only byte 1, which is enough for
    // names of one letter. A read error ends the list just as the end of the table does.
    const auto names_through = [](DFILE handle) {
        std::vector<std::string> names;
        std::vector<std::uint8_t> rec(11);
        std::int16_t status = 0;
        for (std::int32_t r = 1; TB_GETREC(handle, r, rec, status) == SUCCESS; ++r) {
            names.emplace_back(rec.begin() + 1, rec.begin() + 2);
        }
        return names;
    };
    // From A the table becomes A, C, then B, A, C, and removing record 2 leaves B, C.
    ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record("C")), SUCCESS);
    ASSERT_EQ(TB_PUTREC(table, 1, record("B")), SUCCESS);
    ASSERT_EQ(TB_RMVREC(table, 2), SUCCESS);  // B, C
    {
        zarn::testing::FaultyHostIo faulty;
        platform::ScopedHostIo installed(faulty);
        faulty.fail(zarn::testing::HostOp::write, EIO, 2);  // the header's write
        // The insert fails after it has begun to write, and it has to undo its work: X must not
        // show up in the names read below.
        EXPECT_EQ(TB_PUTREC(table, 1, record("X")), 101);
    }
    EXPECT_EQ(lock_from_another_program(), dos::code::lock_violation);
    EXPECT_EQ(lock_flag(table), TBLNRRECSLOCK);
    // The other handle counts what it counted at its open, and reads the file.
    EXPECT_EQ(names_through(other), std::vector<std::string>{"B"});
    EXPECT_EQ(names_through(table), (std::vector<std::string>{"B", "C"}));
    ASSERT_EQ(TB_LOCKRC(table, TBLUNLOCK), SUCCESS);
    EXPECT_EQ(lock_from_another_program(), 0);
    EXPECT_EQ(TB_CLOSEDBF(other), SUCCESS);
    // Only a new open takes the new count from the header, so now both records are seen.
    other = open_table(TBLSHARED);  // its open waits for the region
    EXPECT_EQ(names_through(other), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(TB_CLOSEDBF(other), SUCCESS);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

}  // namespace
}  // namespace zarn::engine
