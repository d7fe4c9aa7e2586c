// Copies onto a diskette killed outright at random moments: a child process
// copies a year's table and index (a few MB) over the older copies on A:, and
// is killed by SIGKILL just before a randomly chosen block write, sync or
// replace. Under every real name the diskette then holds the old file or the
// new one, whole; what the kill left under a temporary name goes with the
// next sweep. The seed is reported; ZARN_KILL_SEED replays it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "common/safe_copy.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"
#include "toolkit/files.h"

namespace zarn::testing {
namespace {

constexpr const char* names[] = {"METER26.DBF", "METER26.NDX"};

class KilledCopy : public MaintenanceTest {
protected:
    KilledCopy() {
        for (const char* name : names) {
            const std::size_t size = (name == names[0] ? 40 : 16) * toolkit::copy_block_size + 777;
            new_[name] = patterned(size, name[8]);
            old_[name] = patterned(size / 3, 'o');
            system_.write_file(std::string(seasonal_dir) + "/" + name, new_[name]);
        }
    }

    static std::string patterned(std::size_t size, char mark) {
        std::string bytes(size, mark);
        for (std::size_t i = 0; i < size; i += 4096) bytes[i] = static_cast<char>(i / 4096 % 251);
        return bytes;
    }

    void put_old_copies_back() const { rewrite_folder("A", old_); }

    // Both copies, as the year backup makes them.
    static void copy_both() {
        for (const char* name : names) {
            common::copy_to_diskette(std::string("C:\\ZARN\\PROJ1\\SeasData\\") + name,
                                     std::string("A:\\") + name);
        }
    }

    Files new_;
    Files old_;
};

TEST_F(KilledCopy, EveryNameHoldsTheOldFileOrTheNewOne) {
    const char* replay = std::getenv("ZARN_KILL_SEED");
    const unsigned seed = replay != nullptr
                              ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10))
                              : std::random_device{}();
    RecordProperty("seed", static_cast<int>(seed));
    SCOPED_TRACE("ZARN_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    // An undisturbed run counts the calls a kill can come before.
    put_old_copies_back();
    FaultyHostIo counting;
    {
        platform::ScopedHostIo installed(counting);
        copy_both();
    }
    ASSERT_TRUE(same_files(files_in("A"), new_));

    const struct {
        HostOp op;
        const char* name;
    } moments[] = {{HostOp::write, "block write"},
                   {HostOp::write, "block write"},
                   {HostOp::write, "block write"},
                   {HostOp::sync, "sync"},
                   {HostOp::replace, "replace"}};
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        const auto& moment = moments[random() % std::size(moments)];
        const HostOp op = moment.op;
        const int nth = 1 + static_cast<int>(random() % counting.calls(op));
        SCOPED_TRACE("killed before " + std::string(moment.name) + " " + std::to_string(nth));
        put_old_copies_back();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyHostIo killer;
            killer.before(
                op, [] { ::raise(SIGKILL); }, nth);
            const platform::ScopedHostIo installed(killer);
            copy_both();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        const Files left = files_in("A");
        for (const char* name : names) {
            ASSERT_EQ(left.count(name), 1u) << name;
            EXPECT_TRUE(left.at(name) == old_.at(name) || left.at(name) == new_.at(name)) << name;
        }
        EXPECT_LE(left.size(), std::size(names) + 1);  // a temporary at most
        EXPECT_EQ(dos::remove_stale_temporaries("A:\\"), 0);
        EXPECT_EQ(files_in("A").size(), std::size(names));
    }
    EXPECT_TRUE(same_files(files_in(seasonal_dir), new_));
}

}  // namespace
}  // namespace zarn::testing
