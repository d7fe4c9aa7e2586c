// Region locks between handles and between programs, as DOS function 5Ch.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "tests/support/temp_system.h"

namespace zarn::dos {
namespace {

using testing::TempSystem;

// Holds the same file open through two handles, so that conflicts inside one process can be
// tested. A forked child stands for the other program.
class RegionLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The regions used below end at byte 15 at most, so all of them lie inside these 64 bytes.
        system.write_file("ZARN/TABLE.DBF", std::string(64, 'x'));
        ASSERT_EQ(open_file("TABLE.DBF", OpenMode::read_write, first), code::success);
        ASSERT_EQ(open_file("TABLE.DBF", OpenMode::read_write, second), code::success);
    }

    // The code another program gets when it tries to lock the region.
    int lock_from_another_program(std::uint32_t offset, std::uint32_t length) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child opens the file anew instead of using `first` or `second`, which it got
            // through the fork, so the lock is tried on a handle of its own.
            DosFile own;
            int result = open_file("TABLE.DBF", OpenMode::read_write, own);
            if (result == code::success) result = own.lock_region(offset, length);
            ::_exit(result);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // No exit status can be -1, so a child that died of a signal is not mistaken for a DOS
        // code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempSystem system;
    DosFile first;
    DosFile second;
};

TEST_F(RegionLockTest, TwoHandlesOfOneProgramConflict) {
    ASSERT_EQ(first.lock_region(4, 4), code::success);
    EXPECT_EQ(second.lock_region(4, 4), code::lock_violation);
    // The held region is bytes 4 to 7 and this one is 6 to 15, so they share 6 and 7. The next one
    // starts at 8 and shares nothing.
    EXPECT_EQ(second.lock_region(6, 10), code::lock_violation);  // overlapping
    EXPECT_EQ(second.lock_region(8, 4), code::success);          // adjacent
    EXPECT_EQ(first.lock_region(4, 4), code::lock_violation);    // already held by this handle
    ASSERT_EQ(first.unlock_region(4, 4), code::success);
    EXPECT_EQ(second.lock_region(4, 4), code::success);
}

TEST_F(RegionLockTest, UnlockTakesExactlyARegionThisHandleHolds) {
    EXPECT_EQ(first.unlock_region(4, 4), code::lock_violation);
    ASSERT_EQ(first.lock_region(4, 4), code::success);
    EXPECT_EQ(second.unlock_region(4, 4), code::lock_violation);
    // Part of a region cannot be released, and the refused call leaves the region whole: the exact
    // unlock after it succeeds.
    EXPECT_EQ(first.unlock_region(4, 2), code::lock_violation);
    EXPECT_EQ(first.unlock_region(4, 4), code::success);
    EXPECT_EQ(first.unlock_region(4, 4), code::lock_violation);
}

TEST_F(RegionLockTest, AnotherProgramIsLockedOutUntilTheRegionIsFree) {
    ASSERT_EQ(first.lock_region(4, 4), code::success);
    EXPECT_EQ(lock_from_another_program(4, 4), code::lock_violation);
    EXPECT_EQ(lock_from_another_program(0, 4), code::success);
    ASSERT_EQ(first.unlock_region(4, 4), code::success);
    EXPECT_EQ(lock_from_another_program(4, 4), code::success);

    // Closing a handle gives its regions back.
    ASSERT_EQ(first.lock_region(4, 4), code::success);
    ASSERT_EQ(first.close(), code::success);
    EXPECT_EQ(lock_from_another_program(4, 4), code::success);
    // A closed handle is told apart from a conflict: the region is free, yet the code is
    // invalid_handle.
    EXPECT_EQ(first.lock_region(4, 4), code::invalid_handle);
}

}  // namespace
}  // namespace zarn::dos
