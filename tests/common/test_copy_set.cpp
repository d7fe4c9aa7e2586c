// Copies of a set of files that belong together, a survey's weekday and
// weekend files: both are copied whole beside the old pair before either
// replaces its file. After any failure the target holds the old pair or the
// new one, never one of each (but between the two replaces), and no
// temporary is left beside them.

#include <errno.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "common/safe_copy.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"
#include "toolkit/files.h"

namespace zarn::common {
namespace {

using testing::FaultyHostIo;
using testing::HostOp;

const FileCopy pair_files[] = {{"C:\\ZARN\\A1.DAY", "A:\\A1.DAY"},
                               {"C:\\ZARN\\A1.END", "A:\\A1.END"}};
const std::span<const FileCopy> pair(pair_files);

const std::string new_day(3000, 'd');
const std::string new_end(1000, 'e');
const std::string old_day(1500, 'D');
const std::string old_end(500, 'E');
constexpr std::size_t old_pair_bytes = 2000;
constexpr std::size_t new_pair_bytes = 4000;

// The diskette's files by name: "new" or "old" for the pair's bytes, else
// their size.
using Files = std::map<std::string, std::string>;

const Files old_pair{{"A1.DAY", "old"}, {"A1.END", "old"}};
const Files new_pair{{"A1.DAY", "new"}, {"A1.END", "new"}};

constexpr std::array<HostOp, 10> every_op = {
    HostOp::open, HostOp::read,   HostOp::write,   HostOp::close, HostOp::sync,
    HostOp::stat, HostOp::unlink, HostOp::replace, HostOp::list,  HostOp::free_space};

using SetCopy = int (*)(std::span<const FileCopy>, const CopyStarting&);

class CopySet : public ::testing::Test {
protected:
    CopySet() {
        system_.write_file("ZARN/A1.DAY", new_day);
        system_.write_file("ZARN/A1.END", new_end);
    }

    // The diskette holding the old pair, or only its weekday file.
    void put_old_pair_back(bool with_weekend = true) const {
        std::filesystem::remove_all(system_.host("A"));
        system_.make_directory("A");
        system_.write_file("A/A1.DAY", old_day);
        if (with_weekend) system_.write_file("A/A1.END", old_end);
    }

    Files diskette() const {
        Files files;
        for (const std::string& name : system_.names("A")) {
            const std::string bytes = system_.read_file("A/" + name);
            files[name] = bytes == new_day || bytes == new_end   ? "new"
                          : bytes == old_day || bytes == old_end ? "old"
                                                                 : std::to_string(bytes.size());
        }
        return files;
    }

    // The pair copied over the old pair, with `room` free beside it and
    // `op`'s `nth` call failing (none when 0); the result.
    int copy_over_old_pair(SetCopy copy, std::size_t room, HostOp op = HostOp::open, int nth = 0) {
        put_old_pair_back();
        FaultyHostIo faulty;
        faulty.fill_disk_after(room);
        if (nth > 0) faulty.fail(op, EIO, nth);
        platform::ScopedHostIo installed(faulty);
        return copy(pair, nullptr);
    }

    testing::TempSystem system_;
};

// A diskette with room for the new pair beside the old one keeps the old
// pair until the new one is whole; with room only in its place, the old
// pair goes first; without room either way, the copy fails and the old pair
// stays. copy_set, the copy from a diskette, never gives up the old pair.
TEST_F(CopySet, ASmallDisketteReplacesThePairInPlaceOnlyWhenThatMakesRoom) {
    const struct {
        const char* name;
        std::size_t room;
        bool fits_in_place;
    } cases[] = {
        {"fits beside", new_pair_bytes, true},
        {"fits only in place", new_pair_bytes - 1, true},
        {"fits in place to the byte", new_pair_bytes - old_pair_bytes, true},
        {"short of room in place by a byte", new_pair_bytes - old_pair_bytes - 1, false},
        {"short during the weekday file", 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool fits_beside = c.room >= new_pair_bytes;
        EXPECT_EQ(copy_over_old_pair(copy_set_to_diskette, c.room),
                  c.fits_in_place ? 0 : toolkit::copy_result::short_write);
        EXPECT_EQ(diskette(), c.fits_in_place ? new_pair : old_pair);
        EXPECT_EQ(copy_over_old_pair(copy_set, c.room),
                  fits_beside ? 0 : toolkit::copy_result::short_write);
        EXPECT_EQ(diskette(), fits_beside ? new_pair : old_pair);
    }
}

// Only the old files there are make room: a diskette with the old weekday
// file alone has the room it frees and no more.
TEST_F(CopySet, AMissingOldFileMakesNoRoom) {
    for (const std::size_t room :
         {new_pair_bytes - old_day.size() - 1, new_pair_bytes - old_day.size()}) {
        put_old_pair_back(false);
        FaultyHostIo faulty;
        faulty.fill_disk_after(room);
        int result = 0;
        {
            platform::ScopedHostIo installed(faulty);
            result = copy_set_to_diskette(pair, nullptr);
        }
        const bool fits = room + old_day.size() >= new_pair_bytes;
        EXPECT_EQ(result, fits ? 0 : toolkit::copy_result::short_write) << room;
        EXPECT_EQ(diskette(), fits ? new_pair : (Files{{"A1.DAY", "old"}})) << room;
    }
}

// Each file is announced as its copy starts; a copy made again in the old
// pair's place, after the weekday file found no room, announces them again.
TEST_F(CopySet, EachFileIsAnnouncedAsItsCopyStarts) {
    std::string announced;
    const CopyStarting starting = [&](const FileCopy& copy) {
        announced += std::string(copy.to) + " ";
    };
    put_old_pair_back();
    ASSERT_EQ(copy_set_to_diskette(pair, starting), 0);
    EXPECT_EQ(announced, "A:\\A1.DAY A:\\A1.END ");
    announced.clear();
    put_old_pair_back();
    FaultyHostIo faulty;
    faulty.fill_disk_after(new_pair_bytes - old_pair_bytes);
    {
        platform::ScopedHostIo installed(faulty);
        ASSERT_EQ(copy_set_to_diskette(pair, starting), 0);
    }
    EXPECT_EQ(announced, "A:\\A1.DAY A:\\A1.DAY A:\\A1.END ");
}

// Every call of the pair's copy failing in turn, both ways and on a
// diskette with room beside the old pair or only in its place. The new pair
// is there whenever the copy reports success. Otherwise, before the first
// replace, the old pair is whole. Between the two replaces (a failure of the
// second replace, or of a look it makes first) the new weekday file stands
// beside the old weekend file, each whole: the one window the set cannot
// close, since no two renames happen in one step; a kill there leaves the
// same. In the old pair's place, once its files are erased, a name holds
// nothing or the new file, never an old file beside a new one. A temporary
// whose erase met the failure (its look or its unlink) stays, hidden, for
// the next run's sweep.
TEST_F(CopySet, AFailureAtAnyCallLeavesTheOldPairOrTheNewOne) {
    const struct {
        const char* name;
        SetCopy copy;
        std::size_t room;
    } runs[] = {
        {"onto a diskette with room", copy_set_to_diskette, new_pair_bytes},
        {"onto a diskette with room in place only", copy_set_to_diskette,
         new_pair_bytes - old_pair_bytes},
        {"from a diskette", copy_set, new_pair_bytes},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const bool in_place = run.room < new_pair_bytes && run.copy == copy_set_to_diskette;
        // An undisturbed run counts the calls, and those made up to the
        // first replace.
        std::array<int, testing::host_op_count> before_first_replace{};
        put_old_pair_back();
        FaultyHostIo counting;
        counting.fill_disk_after(run.room);
        counting.before(HostOp::replace, [&] {
            for (const HostOp op : every_op) {
                before_first_replace[static_cast<std::size_t>(op)] = counting.calls(op);
            }
        });
        {
            platform::ScopedHostIo installed(counting);
            ASSERT_EQ(run.copy(pair, nullptr), 0);
        }
        bool reached_the_window = false;
        for (const HostOp op : every_op) {
            for (int nth = 1; nth <= counting.calls(op); ++nth) {
                SCOPED_TRACE(::testing::Message()
                             << "call " << nth << " of op " << static_cast<int>(op));
                const int result = copy_over_old_pair(run.copy, run.room, op, nth);
                if ((op == HostOp::unlink || op == HostOp::stat) &&
                    dos::remove_stale_temporaries("A:\\") != 0) {
                    ADD_FAILURE() << "the temporaries stay";
                }
                const Files left = diskette();
                if (result == 0) {
                    EXPECT_EQ(left, new_pair);
                } else if (in_place) {
                    for (const auto& [name, bytes] : left) {
                        EXPECT_TRUE(name == "A1.DAY" || name == "A1.END") << name;
                        EXPECT_TRUE(bytes == "new" || bytes == "old") << name << ": " << bytes;
                    }
                    EXPECT_FALSE(left.size() == 2 && left.at("A1.DAY") != left.at("A1.END"));
                } else {
                    // The counts include the first replace itself.
                    const bool between_replaces =
                        nth > before_first_replace[static_cast<std::size_t>(op)];
                    reached_the_window = reached_the_window || between_replaces;
                    EXPECT_EQ(left, between_replaces ? (Files{{"A1.DAY", "new"}, {"A1.END", "old"}})
                                                     : old_pair);
                }
            }
        }
        EXPECT_EQ(reached_the_window, !in_place);
    }
}

}  // namespace
}  // namespace zarn::common
