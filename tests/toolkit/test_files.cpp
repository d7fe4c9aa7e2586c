/*
 * Checks the splitting of DOS paths, the search for a file, the copying of files and the printer
 * test. Path splitting works on text alone and runs from a table; the other tests use a temporary
 * installation whose host directories stand for DOS drives, so they write with host paths and call
 * with DOS paths. The copy tests go from plain success through refused copies to failures in
 * mid-copy. Those failures come from a faulty host layer that is installed only after the source
 * file has been written.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/host_io.h"
#include "platform/settings.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"
#include "toolkit/files.h"

namespace zarn::toolkit {
namespace {

struct NameCase {
    const char* path;
    const char* name;
    const char* ext;
    const char* directory;
};

// The quotes keep the case with an empty path visible in a failure message.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << "\"" << c.path << "\"";
}

class FileNamePartsTest : public ::testing::TestWithParam<NameCase> {};

// The three parts are checked together, since a wrong cut in one usually shows in its neighbour:
// in C:\ZARN.OLD\README the dot belongs to the directory, so the name is README and the extension
// empty.
TEST_P(FileNamePartsTest, SplitsTheDosPath) {
    const NameCase& c = GetParam();
    EXPECT_EQ(FILE_NAME(c.path), c.name);
    EXPECT_EQ(FILE_EXT(c.path), c.ext);
    EXPECT_EQ(FILE_DIRECTORY(c.path), c.directory);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileNamePartsTest,
    ::testing::Values(NameCase{"C:\\ZARN\\PROJ1\\SITE1.LFA", "SITE1", "LFA", "\\ZARN\\PROJ1"},
                      NameCase{"c:\\zarn\\proj1\\input\\f.oku", "f", "oku", "\\zarn\\proj1\\input"},
                      NameCase{"C:/ZARN/PROJ1/F.OKU", "F", "OKU", "/ZARN/PROJ1"},
                      NameCase{"PROJ1\\INPUT\\F.DAY", "F", "DAY", "PROJ1\\INPUT"},
                      // The root keeps its backslash; the drive never shows.
                      NameCase{"A:\\X.DAT", "X", "DAT", "\\"},
                      NameCase{"\\X.DAT", "X", "DAT", "\\"}, NameCase{"C:\\", "", "", "\\"},
                      // No directory part.
                      NameCase{"A:X.DAT", "X", "DAT", ""}, NameCase{"X.DAT", "X", "DAT", ""},
                      NameCase{"README", "README", "", ""}, NameCase{"", "", "", ""},
                      // A dot in a directory is not an extension; a trailing backslash
                      // leaves no name.
                      NameCase{"C:\\ZARN.OLD\\README", "README", "", "\\ZARN.OLD"},
                      NameCase{"C:\\ZARN\\PROJ1\\", "", "", "\\ZARN\\PROJ1"},
                      NameCase{"X.", "X", "", ""}));

class FilesTest : public ::testing::Test {
protected:
    // A file of `size` bytes that differ from block to block.
    static std::string contents(std::size_t size) {
        std::string bytes(size, '\0');
        // In the first block the bytes run 0, 7, 14 and so on; byte 35 is 245 and byte 36 wraps to
        // 252 - 251 = 1. Adding the block number shifts the pattern, so that a block written twice
        // or in the wrong place can show up in a comparison.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7 + i / copy_block_size) % 251);
        return bytes;
    }

    testing::TempSystem system_;
};

// Case does not matter, and a name without a directory is looked up in C:\ZARN. A directory is not
// a file, and a wildcard does not count as a match even though COLORS.CFG would fit it. Bad drives
// and an empty path give false rather than an error.
TEST_F(FilesTest, ExistFindsOnlyExistingFiles) {
    system_.write_file("ZARN/Colors.cfg", "x");
    system_.write_file("A/X.DAT", "x");
    system_.make_directory("ZARN/PROJ1");
    struct Case {
        const char* path;
        bool exists;
    };
    const std::vector<Case> cases = {
        {"C:\\ZARN\\COLORS.CFG", true},
        {"colors.cfg", true},
        {"A:\\x.dat", true},
        {"C:\\ZARN\\MISSING.CFG", false},
        {"C:\\ZARN\\PROJ1", false},
        {"A:\\", false},
        {"C:\\ZARN\\*.CFG", false},
        {"C:\\ZARN\\COLORS.CF?", false},
        {"C:\\ZAR?\\COLORS.CFG", false},
        {"C:\\ZARN\\NODIR\\COLORS.CFG", false},
        {"Q:\\COLORS.CFG", false},
        {"1:\\X", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EXIST(c.path), c.exists) << c.path;
}

TEST_F(FilesTest, CopyReplacesTheTargetAcrossDrives) {
    const std::string source = contents(5000);
    system_.write_file("ZARN/SITE1.LFA", source);
    // The old target is longer than the new contents, so bytes left over from it would make the
    // comparison fail.
    system_.write_file("A/SITE1.LFA", std::string(9000, 'x'));
    EXPECT_EQ(COPYFILE("C:\\ZARN\\SITE1.LFA", "A:\\SITE1.LFA"), copy_result::done);
    EXPECT_EQ(system_.read_file("A/SITE1.LFA"), source);

    system_.write_file("ZARN/EMPTY.DAT", "");
    EXPECT_EQ(COPYFILE("EMPTY.DAT", "B:\\EMPTY.DAT"), copy_result::done);
    // Asked separately, so that a target that was never created cannot pass for an empty one.
    EXPECT_TRUE(system_.exists("B/EMPTY.DAT"));
    EXPECT_EQ(system_.read_file("B/EMPTY.DAT"), "");
}

// Opening the target for writing empties it, and if it is the source the data is lost before the
// first read. The copy therefore has to notice the same file first, and comparing names is not
// enough, as the drive and link cases show.
TEST_F(FilesTest, CopyNeverCopiesAFileOntoItself) {
    const std::string source = contents(3000);
    system_.write_file("ZARN/x.lfa", source);
    // A hard link: two directory entries for one host file, with nothing in either name to tell.
    ASSERT_EQ(::link(system_.host("ZARN/x.lfa").c_str(), system_.host("ZARN/LINKED.LFA").c_str()),
              0);
    // The same host directory also reachable as D:\ .
    dos::ScopedDrives drives(dos::Drives({{dos::DosPath{'C', {"ZARN"}}, system_.system_dir()},
                                          {dos::DosPath{'D', {}}, system_.system_dir()}},
                                         "C:\\ZARN"));
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"x.lfa", "X.LFA"},                 // another spelling of the name
        {"C:\\ZARN\\X.LFA", "x.lfa"},       // absolute and relative
        {"C:\\ZARN\\X.LFA", "D:\\X.LFA"},   // another mount
        {"C:\\ZARN\\X.LFA", "LINKED.LFA"},  // another name of the host file
    };
    for (const auto& [from, to] : cases) {
        EXPECT_EQ(COPYFILE(from, to), copy_result::same_file) << from << " -> " << to;
        // The result code alone would not show a source emptied before the check.
        EXPECT_EQ(system_.read_file("ZARN/x.lfa"), source) << from << " -> " << to;
    }
}

// In each row one side only is at fault, so the expected result cannot depend on which side is
// opened first.
TEST_F(FilesTest, CopyReportsWhatCouldNotBeOpened) {
    system_.write_file("ZARN/SITE1.LFA", "data");
    system_.write_file("A/LOCKED.LFA", "old");
    // Write permission is taken away so that the existing target cannot be opened for writing.
    ASSERT_EQ(::chmod(system_.host("A/LOCKED.LFA").c_str(), 0444), 0);
    system_.make_directory("ZARN/PROJ1");
    // A directory with the name of the target stands in the way of creating the file.
    system_.make_directory("A/SITE1.LFA");
    struct Case {
        const char* from;
        const char* to;
        int result;
    };
    const std::vector<Case> cases = {
        {"C:\\ZARN\\MISSING.LFA", "A:\\MISSING.LFA", copy_result::source_not_opened},
        {"C:\\ZARN\\PROJ1", "A:\\PROJ1", copy_result::source_not_opened},
        {"C:\\ZARN\\*.LFA", "A:\\X.LFA", copy_result::source_not_opened},
        {"Q:\\SITE1.LFA", "A:\\X.LFA", copy_result::source_not_opened},
        {"C:\\ZARN\\SITE1.LFA", "A:\\NODIR\\SITE1.LFA", copy_result::target_not_created},
        {"C:\\ZARN\\SITE1.LFA", "A:\\SITE1.LFA", copy_result::target_not_created},  // a directory
        {"C:\\ZARN\\SITE1.LFA", "A:\\", copy_result::target_not_created},
        {"C:\\ZARN\\SITE1.LFA", "A:\\LOCKED.LFA", copy_result::target_not_created},
        {"C:\\ZARN\\SITE1.LFA", "Q:\\SITE1.LFA", copy_result::target_not_created},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COPYFILE(c.from, c.to), c.result) << c.from << " -> " << c.to;
    // The refused target must keep its old contents, not be emptied on the way to the error.
    EXPECT_EQ(system_.read_file("A/LOCKED.LFA"), "old");
}

TEST_F(FilesTest, AFullDiskLeavesWhatFitInTheTarget) {
    const std::string source = contents(2 * copy_block_size + 100);
    system_.write_file("ZARN/SITE1.LFA", source);
    testing::FaultyHostIo faulty;
    // The source needs two full blocks and 100 bytes, so the disk fills inside the second block,
    // after one write that succeeded.
    const std::size_t room = copy_block_size + 3000;
    faulty.fill_disk_after(room);
    // Installed last, so that writing the source above does not use up the room. Being declared
    // after `faulty`, it is also destroyed before the object it refers to.
    const platform::ScopedHostIo installed(faulty);
    EXPECT_EQ(COPYFILE("C:\\ZARN\\SITE1.LFA", "A:\\SITE1.LFA"), copy_result::short_write);
    // The first block went whole; the disk took 3000 bytes of the second, as
    // DOS writes what fits before it reports the write short.
    EXPECT_EQ(system_.read_file("A/SITE1.LFA"), source.substr(0, room));
}

TEST_F(FilesTest, AReadErrorInTheMiddleGivesAShortTarget) {
    const std::string source = contents(2 * copy_block_size + 100);
    system_.write_file("ZARN/SITE1.LFA", source);
    testing::FaultyHostIo faulty;
    // The second read fails, so exactly one block has reached the target by then. The result is
    // the same as for a full disk: the caller learns that the target is short, not which side
    // failed.
    faulty.fail(testing::HostOp::read, EIO, 2);
    const platform::ScopedHostIo installed(faulty);
    EXPECT_EQ(COPYFILE("C:\\ZARN\\SITE1.LFA", "A:\\SITE1.LFA"), copy_result::short_write);
    EXPECT_EQ(system_.read_file("A/SITE1.LFA"), source.substr(0, copy_block_size));
}

// A host may report a failed write only when the file is closed, so a copy is not done until the
// close has succeeded, even if all 100 bytes were accepted.
TEST_F(FilesTest, AFailedCloseOfTheTargetCountsAsShort) {
    system_.write_file("ZARN/SITE1.LFA", contents(100));
    testing::FaultyHostIo faulty;
    faulty.fail(testing::HostOp::close, EIO);
    const platform::ScopedHostIo installed(faulty);
    EXPECT_EQ(COPYFILE("C:\\ZARN\\SITE1.LFA", "A:\\SITE1.LFA"), copy_result::short_write);
}

TEST_F(FilesTest, PrinterReadyFollowsThePrinterSetting) {
    // Settings are shared by the whole process, so they are put back at the end. The checks are
    // EXPECT for that reason: a failed ASSERT would return before the last line.
    const platform::Settings saved = platform::settings();
    ::unsetenv("ZARN_PRINTER");
    // The test does not create lpt1.out itself; a printer that is set counts as ready, and an
    // empty setting as not ready.
    platform::use_settings(platform::Settings::parse("PRINTER=" + system_.host("lpt1.out")));
    EXPECT_TRUE(PRINTER_READY());
    platform::use_settings(platform::Settings::parse("PRINTER="));
    EXPECT_FALSE(PRINTER_READY());
    platform::use_settings(saved);
}

}  // namespace
}  // namespace zarn::toolkit
