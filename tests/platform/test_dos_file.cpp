// Files and directories through DOS paths, with DOS's result codes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::dos {
namespace {

using testing::FaultyHostIo;
using testing::HostOp;
using testing::TempSystem;

TEST(DosFileTest, CreateWriteSeekReadTruncate) {
    TempSystem system;
    DosFile file;
    ASSERT_EQ(create_file("New.Dbf", file), code::success);
    ASSERT_EQ(file.write("0123456789"), code::success);
    // Going back to offset 4 puts the read inside the data just written: three bytes from there
    // are "456" and leave the position at 7, on which the checks below depend.
    ASSERT_EQ(file.seek(4), code::success);
    char buffer[4] = {};
    ASSERT_EQ(file.read(buffer, 3), code::success);
    EXPECT_EQ(std::string(buffer, 3), "456");
    std::int64_t size = 0;
    ASSERT_EQ(file.size(size), code::success);
    EXPECT_EQ(size, 10);
    std::int64_t position = 0;
    ASSERT_EQ(file.position(position), code::success);
    EXPECT_EQ(position, 7);  // size() leaves the position where it was
    // The cut falls at the current position, not at a length passed in, so of the 10 bytes the 7
    // before position 7 remain. A seek or read added above would change the text expected below.
    ASSERT_EQ(file.truncate(), code::success);
    ASSERT_EQ(file.close(), code::success);
    EXPECT_EQ(system.read_file("ZARN/New.Dbf"), "0123456");  // created as spelled

    // Creating again empties the file, found under any case.
    ASSERT_EQ(create_file("NEW.DBF", file), code::success);
    ASSERT_EQ(file.close(), code::success);
    // Looking under the first spelling shows that "NEW.DBF" emptied the host entry already there
    // and did not make a second one beside it.
    EXPECT_EQ(system.read_file("ZARN/New.Dbf"), "");
}

TEST(DosFileTest, ShortReadAndClosedHandles) {
    TempSystem system;
    system.write_file("ZARN/SHORT.DAT", "abc");
    DosFile file;
    ASSERT_EQ(open_file("short.dat", OpenMode::read, file), code::success);
    char buffer[8] = {};
    std::size_t got = 0;
    // A read that cannot be filled is a failure and not a short success: 8 bytes are asked of a
    // 3-byte file, so the result is disk_read_error, while the optional count still tells how many
    // bytes came.
    EXPECT_EQ(file.read(buffer, 8, &got), code::disk_read_error);
    EXPECT_EQ(got, 3u);
    // The handle is open here, so this code is about its mode. After the close below, the same
    // call gives file_not_open instead.
    EXPECT_EQ(file.write("x"), code::file_not_open_for_output);
    ASSERT_EQ(file.close(), code::success);
    // A second close is reported, not ignored.
    EXPECT_EQ(file.close(), code::file_not_open);
    EXPECT_EQ(file.read(buffer, 1), code::file_not_open);
    EXPECT_EQ(file.write("x"), code::file_not_open);
    EXPECT_EQ(file.seek(0), code::file_not_open);

    ASSERT_EQ(open_file("short.dat", OpenMode::write, file), code::success);
    EXPECT_EQ(file.read(buffer, 1), code::file_not_open_for_input);
}

// One attempt to open a path. The expected code also decides whether the handle has to be open
// afterwards.
struct OpenCase {
    const char* path;
    OpenMode mode;
    int expected;
};

TEST(DosFileTest, OpenFailuresGiveDosCodes) {
    TempSystem system;
    // Mode 0444 takes write permission away, so this one file serves both the open that succeeds
    // and the opens that are refused.
    system.write_file("ZARN/LOCKED.DBF", "x");
    ::chmod(system.host("ZARN/LOCKED.DBF").c_str(), 0444);
    system.make_directory("ZARN/SUB");
    // A missing last component gives file_not_found, while a missing directory before it or a
    // drive that is not there gives path_not_found. Directories exist but cannot be opened as
    // files, hence access_denied. A wildcard is not expanded, even though LOCKED.DBF would match
    // "*.DBF".
    const OpenCase cases[] = {
        {"MISSING.DBF", OpenMode::read, code::file_not_found},
        {"NODIR\\X.DBF", OpenMode::read, code::path_not_found},
        {"LOCKED.DBF", OpenMode::read, code::success},
        {"LOCKED.DBF", OpenMode::read_write, code::access_denied},
        {"LOCKED.DBF", OpenMode::write, code::access_denied},
        {"SUB", OpenMode::read, code::access_denied},
        {"C:\\ZARN", OpenMode::read, code::access_denied},
        {"*.DBF", OpenMode::read, code::file_not_found},
        {"Q:\\X.DBF", OpenMode::read, code::path_not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DosFile file;
        EXPECT_EQ(open_file(c.path, c.mode, file), c.expected);
        // A failed open has to leave the handle closed, so the code and is_open() must agree in
        // each row.
        EXPECT_EQ(file.is_open(), c.expected == code::success);
    }
    DosFile file;
    EXPECT_EQ(create_file("LOCKED.DBF", file), code::access_denied);
    EXPECT_EQ(create_file("SUB", file), code::access_denied);
    // A wildcard gets another code here than in an open: "*.DBF" above gave file_not_found,
    // creating "A?.DBF" gives path_not_found.
    EXPECT_EQ(create_file("A?.DBF", file), code::path_not_found);
    EXPECT_EQ(create_file("NODIR\\X.DBF", file), code::path_not_found);
    // Creating empties a file that exists, so this byte shows that the refused attempt stopped
    // before doing so.
    EXPECT_EQ(system.read_file("ZARN/LOCKED.DBF"), "x");
}

TEST(DosFileTest, FullDiskAndIoErrorsThroughTheSeam) {
    TempSystem system;
    FaultyHostIo faulty;
    // The seam is declared after the object it refers to and so is destroyed first, while faulty
    // still exists. Keep this order.
    platform::ScopedHostIo seam(faulty);
    DosFile file;
    ASSERT_EQ(create_file("FULL.DAT", file), code::success);
    faulty.fill_disk_after(5);
    EXPECT_EQ(file.write("0123456789"), code::disk_write_error);
    // The disk stays full after the first failure, so even a single byte is refused.
    EXPECT_EQ(file.write("x"), code::disk_write_error);
    ASSERT_EQ(file.close(), code::success);
    EXPECT_EQ(system.read_file("ZARN/FULL.DAT"), "01234");  // the short write stopped at byte 5

    ASSERT_EQ(open_file("FULL.DAT", OpenMode::read, file), code::success);
    faulty.fail(HostOp::read, EIO);
    char buffer[4];
    EXPECT_EQ(file.read(buffer, 4), code::disk_read_error);
    faulty.fail(HostOp::close, EIO);
    // A close that fails still gives up the handle. Its error is reported as disk_write_error even
    // though the file was open for reading.
    EXPECT_EQ(file.close(), code::disk_write_error);
    EXPECT_FALSE(file.is_open());

    faulty.fail(HostOp::open, EMFILE);
    EXPECT_EQ(open_file("FULL.DAT", OpenMode::read, file), code::too_many_open_files);
    faulty.fail(HostOp::unlink, EROFS);
    // A read-only file system gives disk_write_protected, unlike a read-only file, whose erasure
    // gives access_denied.
    EXPECT_EQ(erase_file("FULL.DAT"), code::disk_write_protected);
}

TEST(DosFileTest, ReadRestTakesTheFileToItsEndAndNeverAFailureForIt) {
    TempSystem system;
    system.write_file("ZARN/TEXT.TXT", std::string(5000, 'a') + "end");
    DosFile file;
    ASSERT_EQ(open_file("TEXT.TXT", OpenMode::read, file), code::success);
    // The file holds 5003 bytes, so 13 are left from here: ten times 'a' and then "end".
    ASSERT_EQ(file.seek(4990), code::success);
    std::string rest;
    ASSERT_EQ(read_rest(file, rest), code::success);
    EXPECT_EQ(rest, std::string(10, 'a') + "end");
    // Nothing is left to read, and that counts as success, whereas DosFile::read reports
    // disk_read_error when it comes up short. The new result replaces the old contents of rest and
    // is not appended to them.
    ASSERT_EQ(read_rest(file, rest), code::success);
    EXPECT_EQ(rest, "");

    FaultyHostIo faulty;
    // The file was opened before this point, yet the read below has to meet the fault, so an open
    // DosFile must not hold on to the host layer it was opened through.
    platform::ScopedHostIo seam(faulty);
    ASSERT_EQ(file.seek(0), code::success);
    faulty.fail(HostOp::read, EIO);
    // A host error must not pass for the end of the file, or a caller would take a broken read for
    // an empty rest.
    EXPECT_EQ(read_rest(file, rest), code::disk_read_error);
    EXPECT_EQ(rest, "");
}

TEST(DosFileTest, EraseAndRenameNeverReplace) {
    TempSystem system;
    system.write_file("ZARN/OLD.DAY", "old");
    system.write_file("ZARN/TAKEN.DAY", "taken");
    system.write_file("ZARN/RO.DAY", "ro");
    ::chmod(system.host("ZARN/RO.DAY").c_str(), 0444);
    system.make_directory("ZARN/SUB");

    EXPECT_EQ(rename_file("OLD.DAY", "TAKEN.DAY"), code::access_denied);
    // Both names mean the same file, which still counts as an existing target, so a rename cannot
    // change the case alone.
    EXPECT_EQ(rename_file("old.day", "OLD.DAY"), code::access_denied);
    EXPECT_EQ(rename_file("MISSING.DAY", "NEW.DAY"), code::file_not_found);
    EXPECT_EQ(rename_file("OLD.DAY", "NODIR\\NEW.DAY"), code::path_not_found);
    EXPECT_EQ(rename_file("OLD.DAY", "A:\\OLD.DAY"), code::not_same_device);
    EXPECT_EQ(system.read_file("ZARN/TAKEN.DAY"), "taken");

    // The refused renames left OLD.DAY in place, which this one needs. Within one drive a rename
    // may also move a file to another directory.
    ASSERT_EQ(rename_file("OLD.DAY", "SUB\\MOVED.DAY"), code::success);
    EXPECT_EQ(system.read_file("ZARN/SUB/MOVED.DAY"), "old");
    EXPECT_FALSE(system.exists("ZARN/OLD.DAY"));
    ASSERT_EQ(rename_file("RO.DAY", "RO2.DAY"), code::success);  // read-only files may be renamed

    // The file kept its read-only mode through the rename, and that mode does bar erasing.
    EXPECT_EQ(erase_file("RO2.DAY"), code::access_denied);
    EXPECT_EQ(erase_file("SUB"), code::access_denied);
    EXPECT_EQ(erase_file("MISSING.DAY"), code::file_not_found);
    // A pattern is not expanded, although RO2.DAY and TAKEN.DAY would both match it.
    EXPECT_EQ(erase_file("*.DAY"), code::file_not_found);
    ASSERT_EQ(erase_file("taken.day"), code::success);
    EXPECT_FALSE(system.exists("ZARN/TAKEN.DAY"));
}

TEST(DosFileTest, DirectoriesAndTheCurrentOne) {
    TempSystem system;
    ASSERT_EQ(make_directory("Proj1"), code::success);
    EXPECT_TRUE(system.exists("ZARN/Proj1"));
    EXPECT_EQ(make_directory("PROJ1"), code::access_denied);
    EXPECT_EQ(make_directory("NODIR\\X"), code::path_not_found);
    ASSERT_EQ(make_directory("PROJ1\\INPDATA"), code::success);

    EXPECT_EQ(remove_directory("PROJ1"), code::access_denied);  // not empty
    ASSERT_EQ(change_directory("PROJ1\\INPDATA"), code::success);
    // This directory is empty, but it is the current one. Only after the change back to C:\ZARN
    // can it go, and it must go before PROJ1, which has to be empty first.
    EXPECT_EQ(remove_directory("C:\\ZARN\\PROJ1\\INPDATA"), code::current_directory);
    ASSERT_EQ(change_directory("C:\\ZARN"), code::success);
    ASSERT_EQ(remove_directory("proj1\\inpdata"), code::success);
    ASSERT_EQ(remove_directory("PROJ1"), code::success);
    EXPECT_FALSE(system.exists("ZARN/Proj1"));
    // A missing directory gives path_not_found, where erasing a missing file gives file_not_found.
    EXPECT_EQ(remove_directory("PROJ1"), code::path_not_found);
    EXPECT_EQ(remove_directory("C:\\ZARN"), code::access_denied);
    EXPECT_EQ(remove_directory("A:\\"), code::access_denied);
}

TEST(DosFileTest, Attributes) {
    TempSystem system;
    system.write_file("ZARN/FILE.DBF", "x");
    system.make_directory("ZARN/SUB");
    std::uint8_t attributes = 0;
    ASSERT_EQ(get_attributes("FILE.DBF", attributes), code::success);
    EXPECT_EQ(attributes, attribute::archive);
    ASSERT_EQ(get_attributes("SUB", attributes), code::success);
    EXPECT_EQ(attributes, attribute::directory);
    ASSERT_EQ(get_attributes("A:\\", attributes), code::success);
    EXPECT_EQ(attributes, attribute::directory);
    EXPECT_EQ(get_attributes("MISSING", attributes), code::file_not_found);
    EXPECT_EQ(get_attributes("NODIR\\X", attributes), code::path_not_found);

    ASSERT_EQ(set_attributes("FILE.DBF", attribute::read_only | attribute::archive), code::success);
    ASSERT_EQ(get_attributes("FILE.DBF", attributes), code::success);
    EXPECT_EQ(attributes, attribute::read_only | attribute::archive);
    EXPECT_EQ(erase_file("FILE.DBF"), code::access_denied);
    // The shareable mark has no host counterpart and changes nothing.
    ASSERT_EQ(set_attributes("FILE.DBF", attribute::shareable), code::success);
    ASSERT_EQ(get_attributes("FILE.DBF", attributes), code::success);
    // The new value replaces the old set, so read_only is gone because the last call did not name
    // it. The archive bit is reported although that call did not name it either.
    EXPECT_EQ(attributes, attribute::archive);
    EXPECT_EQ(set_attributes("MISSING", 0), code::file_not_found);
}

TEST(DosCodesTest, HostErrorsBecomeDosCodes) {
    struct Case {
        int errno_value;
        HostAction action;
        int expected;
    };
    // The action matters where errno alone does not settle the code: EIO becomes disk_read_error,
    // disk_write_error or drive_not_ready depending on what was being done.
    const Case cases[] = {
        {0, HostAction::other, code::success},
        {ENOENT, HostAction::other, code::file_not_found},
        {ENOTDIR, HostAction::other, code::path_not_found},
        {EMFILE, HostAction::other, code::too_many_open_files},
        {EACCES, HostAction::other, code::access_denied},
        {EPERM, HostAction::other, code::access_denied},
        {ENOTEMPTY, HostAction::other, code::access_denied},
        {EBADF, HostAction::other, code::invalid_handle},
        {ENOMEM, HostAction::other, code::not_enough_memory},
        {E2BIG, HostAction::other, code::invalid_environment},
        {ENOEXEC, HostAction::other, code::invalid_format},
        {EBUSY, HostAction::other, code::current_directory},
        {EXDEV, HostAction::other, code::not_same_device},
        {EROFS, HostAction::write, code::disk_write_protected},
        {ENOSPC, HostAction::write, code::disk_write_error},
        {EIO, HostAction::read, code::disk_read_error},
        {EIO, HostAction::write, code::disk_write_error},
        {EIO, HostAction::other, code::drive_not_ready},
        {ENXIO, HostAction::other, code::drive_not_ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errno_value);
        EXPECT_EQ(code_from_errno(c.errno_value, c.action), c.expected);
    }
}

}  // namespace
}  // namespace zarn::dos
