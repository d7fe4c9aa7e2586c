// The copy that replaces a file only once the new bytes are complete: the
// restore's copies and the transfer screen's copies into the input directory
// go through it.

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "maintenance/replacing_copy.h"
#include "platform/host_io.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"
#include "toolkit/files.h"

namespace zarn::testing {
namespace {

using ReplacingCopy = MaintenanceTest;

constexpr const char* source = "A:\\METER26.DBF";
constexpr const char* target = "PROJ1\\SeasData\\Meter26.dbf";
// The last block is a short one. Three blocks also let a fault strike in mid-copy, at the second
// read or the third write, when earlier blocks have already gone through.
const std::string new_bytes(2 * toolkit::copy_block_size + 904, 'n');  // three blocks
const std::string old_bytes = "the project's own meter table";

TEST_F(ReplacingCopy, CopiesAndReplacesLeavingNoTemporaryName) {
    system_.write_file("A/METER26.DBF", new_bytes);
    // A new file.
    EXPECT_EQ(maintenance::replacing_copy(source, target), 0);
    EXPECT_TRUE(same_files(files_in(seasonal_dir), (Files{{"METER26.DBF", new_bytes}})));
    // Over a file of the project, and past a temporary name already taken.
    system_.write_file(std::string(seasonal_dir) + "/Meter26.dbf", old_bytes);
    // The copy has to choose another temporary name and leave this file and its bytes alone.
    system_.write_file(std::string(seasonal_dir) + "/ZCOPY000.TMP", "not ours");
    EXPECT_EQ(maintenance::replacing_copy(source, target), 0);
    EXPECT_TRUE(same_files(files_in(seasonal_dir),
                           (Files{{"METER26.DBF", new_bytes}, {"ZCOPY000.TMP", "not ours"}})));
    EXPECT_EQ(system_.read_file("A/METER26.DBF"), new_bytes);
}

TEST_F(ReplacingCopy, OneFileUnderTwoNamesIsNotCopied) {
    system_.write_file(std::string(seasonal_dir) + "/Meter26.dbf", old_bytes);
    // One path is absolute and in capitals, the other relative and in mixed case, so comparing the
    // two strings would not show that they name one file.
    EXPECT_EQ(maintenance::replacing_copy("C:\\ZARN\\PROJ1\\SEASDATA\\METER26.DBF", target),
              toolkit::copy_result::same_file);
    EXPECT_TRUE(same_files(files_in(seasonal_dir), (Files{{"METER26.DBF", old_bytes}})));
}

// A failure at any step leaves the project's file byte for byte as it was,
// and nothing under a temporary name.
TEST_F(ReplacingCopy, AFailureAtAnyStepKeepsTheOldFile) {
    system_.write_file("A/METER26.DBF", new_bytes);
    const struct {
        const char* name;
        void (*arrange)(FaultyHostIo&);
        // The results tell the steps apart: 2 when the source cannot be opened, 3 when the
        // temporary cannot be made or put in place, 4 when reading, writing or syncing fails. The
        // temporary is opened first, so the second open is the source's.
        int result;
    } cases[] = {
        {"temporary cannot be made", [](FaultyHostIo& io) { io.fail(HostOp::open, EIO); }, 3},
        {"source cannot be opened", [](FaultyHostIo& io) { io.fail(HostOp::open, EIO, 2); }, 2},
        {"full disk", [](FaultyHostIo& io) { io.fill_disk_after(3000); }, 4},
        {"full disk at once", [](FaultyHostIo& io) { io.fill_disk_after(0); }, 4},
        {"diskette read error", [](FaultyHostIo& io) { io.fail(HostOp::read, EIO, 2); }, 4},
        {"write error", [](FaultyHostIo& io) { io.fail(HostOp::write, EIO, 3); }, 4},
        {"sync refused", [](FaultyHostIo& io) { io.fail(HostOp::sync, EIO); }, 4},
        {"replace refused", [](FaultyHostIo& io) { io.fail(HostOp::replace, EIO); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the old bytes in place, whatever the case before it did.
        system_.write_file(std::string(seasonal_dir) + "/Meter26.dbf", old_bytes);
        FaultyHostIo faulty;
        c.arrange(faulty);
        {
            // The faults apply only inside this block, so the folder is read back below through
            // the ordinary host calls.
            platform::ScopedHostIo installed(faulty);
            EXPECT_EQ(maintenance::replacing_copy(source, target), c.result);
        }
        // The comparison covers the whole folder, so a leftover temporary fails it just as changed
        // bytes do.
        EXPECT_TRUE(same_files(files_in(seasonal_dir), (Files{{"METER26.DBF", old_bytes}})));
    }
}

TEST_F(ReplacingCopy, AReadOnlyFileIsNotReplaced) {
    system_.write_file("A/METER26.DBF", new_bytes);
    system_.write_file(std::string(seasonal_dir) + "/Meter26.dbf", old_bytes);
    // On POSIX a rename needs write permission on the directory, not on the file it replaces, so
    // the mode alone would not stop the replacement; the copy has to check for it.
    ASSERT_EQ(::chmod(system_.host(std::string(seasonal_dir) + "/Meter26.dbf").c_str(), 0444), 0);
    EXPECT_EQ(maintenance::replacing_copy(source, target),
              toolkit::copy_result::target_not_created);
    EXPECT_TRUE(same_files(files_in(seasonal_dir), (Files{{"METER26.DBF", old_bytes}})));
}

}  // namespace
}  // namespace zarn::testing
