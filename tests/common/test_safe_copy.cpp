// The copy that puts a file under a kept name only once it is whole, synced,
// in one step: every copy onto a diskette and into the project goes through
// it. After any failure the target holds the old bytes or the new ones, and
// no temporary is left beside it.

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/safe_copy.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"
#include "tests/support/write_failures.h"
#include "toolkit/files.h"

namespace zarn::common {
namespace {

using testing::FaultyHostIo;
using testing::HostOp;

constexpr const char* source = "C:\\ZARN\\BIG.DAY";
constexpr const char* target = "A:\\BIG.DAY";
constexpr const char* old_bytes = "the diskette's older copy";

// The host files of a folder by name, with their bytes.
using Files = std::map<std::string, std::string>;

class SafeCopy : public ::testing::Test {
protected:
    // The source `size` bytes long, of a pattern that shows a cut or a
    // shifted block; the diskette holding `old` as BIG.DAY, or nothing.
    void arrange(std::size_t size, const std::string& old = old_bytes) {
        new_bytes_.resize(size);
        for (std::size_t i = 0; i < size; ++i) new_bytes_[i] = static_cast<char>('a' + i % 23);
        system_.write_file("ZARN/BIG.DAY", new_bytes_);
        std::filesystem::remove_all(system_.host("A"));
        system_.make_directory("A");
        if (!old.empty()) system_.write_file("A/BIG.DAY", old);
    }

    // The diskette's files by name: "new" for the source's bytes, "old" for
    // `old`'s, else their size.
    Files diskette(const std::string& old = old_bytes) const {
        Files files;
        for (const std::string& name : system_.names("A")) {
            const std::string bytes = system_.read_file("A/" + name);
            files[name] = bytes == new_bytes_ ? "new"
                          : bytes == old      ? "old"
                                              : std::to_string(bytes.size()) + " other bytes";
        }
        return files;
    }

    testing::TempSystem system_;
    std::string new_bytes_;
};

TEST_F(SafeCopy, MakesOrReplacesTheFileAndLeavesNothingElse) {
    arrange(2 * toolkit::copy_block_size + 904, "");
    EXPECT_EQ(safe_copy(source, target), 0);
    EXPECT_EQ(diskette(), (Files{{"BIG.DAY", "new"}}));
    arrange(2 * toolkit::copy_block_size + 904);
    system_.write_file("A/NOTES.TXT", "the user's own");
    EXPECT_EQ(safe_copy(source, target), 0);
    EXPECT_EQ(diskette(), (Files{{"BIG.DAY", "new"}, {"NOTES.TXT", "14 other bytes"}}));
    EXPECT_EQ(system_.read_file("ZARN/BIG.DAY"), new_bytes_);
}

// Targets that no copy could replace, and a source that is no file, are
// refused before anything is written, with COPYFILE's codes.
TEST_F(SafeCopy, RefusalsWriteNothing) {
    arrange(5000);
    EXPECT_EQ(safe_copy("c:\\zarn\\big.day", source), toolkit::copy_result::same_file);
    EXPECT_EQ(safe_copy("C:\\ZARN\\NONE.DAY", target), toolkit::copy_result::source_not_opened);
    EXPECT_EQ(safe_copy(source, "A:\\NOWHERE\\BIG.DAY"), toolkit::copy_result::target_not_created);
    system_.make_directory("A/FOLDER.DAY");
    EXPECT_EQ(safe_copy(source, "A:\\FOLDER.DAY"), toolkit::copy_result::target_not_created);
    ASSERT_EQ(::chmod(system_.host("A/BIG.DAY").c_str(), 0444), 0);
    EXPECT_EQ(safe_copy(source, target), toolkit::copy_result::target_not_created);
    EXPECT_EQ(system_.read_file("A/BIG.DAY"), old_bytes);
    EXPECT_EQ(system_.names("A"), (std::vector<std::string>{"BIG.DAY", "FOLDER.DAY"}));
    EXPECT_EQ(system_.read_file("ZARN/BIG.DAY"), new_bytes_);
}

// Every call of the copy and the replace failing in turn, and the disk
// filling after each byte, for both copies: the target is the old file
// unless the copy reported success, and then the new one.
TEST_F(SafeCopy, AFailureAtAnyCallKeepsTheOldFileWhole) {
    for (const auto copy : {safe_copy, copy_to_diskette}) {
        arrange(1000);
        const auto failures = testing::write_failures(
            [&] {
                std::filesystem::remove(system_.host("A/BIG.DAY"));
                system_.write_file("A/BIG.DAY", old_bytes);
                copy(source, target);
            },
            {HostOp::open, HostOp::read, HostOp::write, HostOp::close, HostOp::sync, HostOp::stat,
             HostOp::unlink, HostOp::replace, HostOp::list, HostOp::free_space},
            EIO);
        ASSERT_GT(failures.size(), 1000u);
        for (const testing::InjectedFailure& failure : failures) {
            SCOPED_TRACE(failure.description);
            arrange(1000);
            FaultyHostIo faulty;
            failure.arm(faulty);
            int result = 0;
            {
                platform::ScopedHostIo installed(faulty);
                result = copy(source, target);
            }
            EXPECT_EQ(diskette(), (Files{{"BIG.DAY", result == 0 ? "new" : "old"}}));
        }
    }
}

// A diskette with room for the new copy beside the old file keeps the old one
// until the new one is whole; with room only in the old file's place, the old
// one goes first; without room either way, the copy fails and the old file
// stays. safe_copy never gives up the old file.
TEST_F(SafeCopy, ASmallDisketteReplacesInPlaceOnlyWhenThatMakesRoom) {
    const std::string old_file(6 * 1024, 'o');
    const struct {
        const char* name;
        std::size_t room;  // free on the diskette, the old file aside
        std::size_t size;  // of the new copy
        int result;
    } cases[] = {
        {"fits beside", 40 * 1024, 30 * 1024, 0},
        {"fits to the byte beside", 30 * 1024, 30 * 1024, 0},
        {"fits only in place", 26 * 1024, 30 * 1024, 0},
        {"fits in place to the byte", 24 * 1024, 30 * 1024, 0},
        {"30 KB over 6 KB on a 16 KiB diskette", 10 * 1024, 30 * 1024, 4},
        {"no room at all", 0, 30 * 1024, 4},
        {"several blocks, only in place", 145 * 1024, 150 * 1024, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool onto_diskette : {true, false}) {
            arrange(c.size, old_file);
            FaultyHostIo diskette_io;
            diskette_io.fill_disk_after(c.room);
            int result = 0;
            {
                platform::ScopedHostIo installed(diskette_io);
                result =
                    onto_diskette ? copy_to_diskette(source, target) : safe_copy(source, target);
            }
            const bool fits_beside = c.room >= c.size;
            const bool replaced = c.result == 0 && (onto_diskette || fits_beside);
            EXPECT_EQ(result, replaced ? 0 : toolkit::copy_result::short_write) << onto_diskette;
            EXPECT_EQ(diskette(old_file), (Files{{"BIG.DAY", replaced ? "new" : "old"}}));
        }
    }
}

// A read error on a disk that has room is no reason to erase the old
// file, however little room there is beside it.
TEST_F(SafeCopy, AReadErrorNeverErasesTheOldFile) {
    const std::string old_file(6 * 1024, 'o');
    arrange(2 * toolkit::copy_block_size, old_file);
    FaultyHostIo faulty;
    faulty.fill_disk_after(toolkit::copy_block_size);
    faulty.fail(HostOp::read, EIO, 2);
    {
        platform::ScopedHostIo installed(faulty);
        EXPECT_EQ(copy_to_diskette(source, target), toolkit::copy_result::short_write);
    }
    EXPECT_EQ(diskette(old_file), (Files{{"BIG.DAY", "old"}}));
}

// The copy onto a diskette in the old file's place, each call failing in turn: the old file
// is whole until it is erased; after that the name holds nothing or the new
// copy, whole; never a temporary.
TEST_F(SafeCopy, AFailureInTheOldFilesPlaceLeavesNoPartialFile) {
    const std::string old_file(6 * 1024, 'o');
    const std::size_t room = 24 * 1024;
    const std::size_t size = 30 * 1024;
    FaultyHostIo counting;
    arrange(size, old_file);
    counting.fill_disk_after(room);
    {
        platform::ScopedHostIo installed(counting);
        ASSERT_EQ(copy_to_diskette(source, target), 0);
    }
    for (const HostOp op :
         {HostOp::open, HostOp::read, HostOp::write, HostOp::close, HostOp::sync, HostOp::stat,
          HostOp::unlink, HostOp::replace, HostOp::list, HostOp::free_space}) {
        for (int nth = 1; nth <= counting.calls(op); ++nth) {
            SCOPED_TRACE(::testing::Message()
                         << "call " << nth << " of op " << static_cast<int>(op));
            arrange(size, old_file);
            FaultyHostIo faulty;
            faulty.fill_disk_after(room);
            faulty.fail(op, EIO, nth);
            int result = 0;
            {
                platform::ScopedHostIo installed(faulty);
                result = copy_to_diskette(source, target);
            }
            Files left = diskette(old_file);
            // A temporary whose erase met the failure (its look or its
            // unlink) stays, hidden; the next run of the operation sweeps it
            // away.
            const bool erase_can_fail = op == HostOp::unlink || op == HostOp::stat;
            if (erase_can_fail && dos::remove_stale_temporaries("A:\\") == 0) {
                left = diskette(old_file);
            }
            if (result == 0) {
                EXPECT_EQ(left, (Files{{"BIG.DAY", "new"}}));
            } else if (!left.empty()) {
                EXPECT_EQ(left, (Files{{"BIG.DAY", "old"}}));
            }
        }
    }
}

// copy_to_temporary leaves the target alone: the staged copy sits under a
// temporary name, hidden from searches, until the caller puts it in place.
TEST_F(SafeCopy, ACopyToATemporaryStagesItBesideTheTarget) {
    arrange(3000);
    std::string temporary;
    ASSERT_EQ(copy_to_temporary(source, target, temporary), 0);
    EXPECT_TRUE(temporary.starts_with("A:\\~Z")) << temporary;
    EXPECT_TRUE(dos::is_temporary_name(temporary.substr(3)));
    EXPECT_EQ(system_.read_file("A/BIG.DAY"), old_bytes);
    EXPECT_EQ(system_.read_file("A/" + temporary.substr(3)), new_bytes_);
    EXPECT_EQ(dos::replace_file(temporary, target), 0);
    EXPECT_EQ(diskette(), (Files{{"BIG.DAY", "new"}}));

    FaultyHostIo faulty;
    faulty.fill_disk_after(100);
    {
        platform::ScopedHostIo installed(faulty);
        EXPECT_EQ(copy_to_temporary(source, target, temporary), toolkit::copy_result::short_write);
    }
    EXPECT_EQ(diskette(), (Files{{"BIG.DAY", "new"}}));
}

}  // namespace
}  // namespace zarn::common
