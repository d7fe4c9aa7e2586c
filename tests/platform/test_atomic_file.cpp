// Files replaced whole: the new bytes reach the old name in one step, and a
// failure at any step leaves the old file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/dos_path.h"
#include "platform/host_io.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"
#include "tests/support/write_failures.h"

namespace zarn::dos {
namespace {

using testing::FaultyHostIo;
using testing::HostOp;
using testing::TempSystem;

// The call spells the name in DOS capitals while the host file is in lower case. One name in the
// listing afterwards shows that neither a second spelling nor a temporary stays behind.
TEST(WholeFileTest, ReplacesAnExistingFileUnderItsHostSpelling) {
    TempSystem system;
    system.write_file("ZARN/colors.cfg", "old bytes");
    ASSERT_EQ(write_whole_file("COLORS.CFG", "new"), code::success);
    EXPECT_EQ(system.read_file("ZARN/colors.cfg"), "new");
    EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"colors.cfg"});

    // With no old file to follow, the host name takes the spelling of the call, and empty contents
    // still leave a file of zero bytes.
    ASSERT_EQ(write_whole_file("Fresh.Cfg", ""), code::success);
    EXPECT_TRUE(system.exists("ZARN/Fresh.Cfg"));
    EXPECT_EQ(system.read_file("ZARN/Fresh.Cfg"), "");
}

// A POSIX rename needs write permission on the directory, not on the file it replaces, so the
// read-only mode of the old file has to be looked at separately for the first refusal to hold. A
// wildcard is answered like a missing directory, with path_not_found.
TEST(WholeFileTest, RefusesWhatCannotBeReplaced) {
    TempSystem system;
    system.write_file("ZARN/LOCKED.CFG", "kept");
    ::chmod(system.host("ZARN/LOCKED.CFG").c_str(), 0444);
    system.make_directory("ZARN/SUB");
    EXPECT_EQ(write_whole_file("LOCKED.CFG", "x"), code::access_denied);
    EXPECT_EQ(write_whole_file("SUB", "x"), code::access_denied);
    EXPECT_EQ(write_whole_file("NODIR\\X.CFG", "x"), code::path_not_found);
    EXPECT_EQ(write_whole_file("*.CFG", "x"), code::path_not_found);
    EXPECT_EQ(system.read_file("ZARN/LOCKED.CFG"), "kept");
}

// One way for the write to fail. An errno_value of 0 means that op is not armed: in the two
// full-disk rows disk_room alone causes the failure, and HostOp::list there has no effect.
struct FailureCase {
    const char* step;
    HostOp op;
    int errno_value;
    std::size_t disk_room;  // bytes the disk takes before it is full
    int expected;
};

TEST(WholeFileTest, AFailureAtAnyStepLeavesTheOldFileWhole) {
    // The largest size_t, far above the 15 bytes written here, so rows with this room fail by
    // their armed call and not by a full disk.
    constexpr std::size_t unlimited = ~std::size_t{0};
    const FailureCase cases[] = {
        {"the temporary's creation", HostOp::open, ENOSPC, unlimited, code::disk_write_error},
        {"a full disk at the first byte", HostOp::list, 0, 0, code::disk_write_error},
        {"a full disk midway", HostOp::list, 0, 5, code::disk_write_error},
        {"a write error", HostOp::write, EIO, unlimited, code::disk_write_error},
        {"the sync", HostOp::sync, EIO, unlimited, code::disk_write_error},
        {"the close", HostOp::close, EIO, unlimited, code::disk_write_error},
        {"the replace", HostOp::replace, EIO, unlimited, code::disk_write_error},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.step);
        TempSystem system;
        system.write_file("ZARN/COLORS.CFG", "the old colours");
        FaultyHostIo faulty;
        if (c.errno_value != 0) faulty.fail(c.op, c.errno_value);
        // With room for 5 bytes only "the n" of "the new colours" fits, so the failure comes when
        // part of the new text is already on the disk.
        faulty.fill_disk_after(c.disk_room);
        {
            // The inner scope takes the faulty seam away again before the checks look at the
            // folder.
            const platform::ScopedHostIo installed(faulty);
            EXPECT_EQ(write_whole_file("COLORS.CFG", "the new colours"), c.expected);
        }
        // Old and new text are both 15 bytes long, so a comparison of sizes would miss a replaced
        // file; the contents have to be compared.
        EXPECT_EQ(system.read_file("ZARN/COLORS.CFG"), "the old colours");
        // A failed call must also erase its own temporary, or a second name would be listed here.
        EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"COLORS.CFG"});
    }
}

// Without a sync before the rename, a power cut could leave the old name pointing at data that
// never reached the disk. The second sync makes the rename itself lasting.
TEST(WholeFileTest, TheNewBytesAreSyncedBeforeTheReplace) {
    // A seam that records the order of the calls that matter.
    class OrderHostIo : public platform::RealHostIo {
    public:
        // Filled by the three overrides below in call order. Each notes its name before it
        // forwards to the real call, so a call that fails is recorded too; other host calls pass
        // unrecorded.
        std::vector<std::string> calls;
        ssize_t write(int fd, const void* buffer, size_t count) override {
            calls.push_back("write");
            return RealHostIo::write(fd, buffer, count);
        }
        int sync(int fd) override {
            calls.push_back("sync");
            return RealHostIo::sync(fd);
        }
        int rename_replace(const platform::BeneathPath& from,
                           const platform::BeneathPath& to) override {
            calls.push_back("replace");
            return RealHostIo::rename_replace(from, to);
        }
    };
    TempSystem system;
    OrderHostIo order;
    {
        const platform::ScopedHostIo installed(order);
        // The five bytes are expected to go out in a single write call, since the list below holds
        // "write" once.
        ASSERT_EQ(write_whole_file("ZSTART.BAT", "CLS\r\n"), code::success);
    }
    // The file's data, then the directory after the rename.
    EXPECT_EQ(order.calls, (std::vector<std::string>{"write", "sync", "replace", "sync"}));
}

// Walks the steps a caller takes by hand: create, write, sync, close, then replace. The target is
// given as "s1.lfa" but the host file keeps its name S1.LFA, and the temporary's name is gone
// because it was moved, not copied.
TEST(ReplaceFileTest, PutsAWrittenTemporaryInPlace) {
    TempSystem system;
    system.write_file("ZARN/S1.LFA", "old");
    DosFile file;
    ASSERT_EQ(create_file("S1.$LF", file), code::success);
    ASSERT_EQ(file.write("new analysis"), code::success);
    ASSERT_EQ(file.sync(), code::success);
    ASSERT_EQ(file.close(), code::success);
    ASSERT_EQ(replace_file("S1.$LF", "s1.lfa"), code::success);
    EXPECT_EQ(system.read_file("ZARN/S1.LFA"), "new analysis");
    EXPECT_FALSE(system.exists("ZARN/S1.$LF"));

    // Without an old file it is a plain rename.
    system.write_file("ZARN/S2.$TM", "time");
    ASSERT_EQ(replace_file("S2.$TM", "S2.TME"), code::success);
    EXPECT_EQ(system.read_file("ZARN/S2.TME"), "time");
}

// Source and target are each tried missing, unsuitable or out of reach. All cases share one set of
// files, so the checks at the end prove that none of the calls moved or changed anything.
TEST(ReplaceFileTest, RefusalsAndFailuresMoveNothing) {
    TempSystem system;
    system.write_file("ZARN/NEW.TMP", "new");
    system.write_file("ZARN/LOCKED.LFA", "locked");
    ::chmod(system.host("ZARN/LOCKED.LFA").c_str(), 0444);
    system.make_directory("ZARN/SUB");
    system.write_file("A/X.LFA", "diskette");
    EXPECT_EQ(replace_file("MISSING.TMP", "X.LFA"), code::file_not_found);
    EXPECT_EQ(replace_file("NODIR\\X.TMP", "X.LFA"), code::path_not_found);
    EXPECT_EQ(replace_file("NEW.TMP", "LOCKED.LFA"), code::access_denied);
    EXPECT_EQ(replace_file("NEW.TMP", "SUB"), code::access_denied);
    EXPECT_EQ(replace_file("SUB", "Y.LFA"), code::access_denied);
    // Both drives are folders of one temporary tree, where a host rename could well succeed. The
    // refusal therefore has to come from comparing the drives, not from the host's answer.
    EXPECT_EQ(replace_file("NEW.TMP", "A:\\X.LFA"), code::not_same_device);
    {
        FaultyHostIo faulty;
        faulty.fail(HostOp::replace, EIO);
        const platform::ScopedHostIo installed(faulty);
        // OTHER.LFA does not exist yet, so a failed rename must neither create it nor use up
        // NEW.TMP.
        EXPECT_EQ(replace_file("NEW.TMP", "OTHER.LFA"), code::disk_write_error);
    }
    EXPECT_EQ(system.read_file("ZARN/NEW.TMP"), "new");
    EXPECT_EQ(system.read_file("ZARN/LOCKED.LFA"), "locked");
    EXPECT_EQ(system.read_file("A/X.LFA"), "diskette");
    EXPECT_FALSE(system.exists("ZARN/OTHER.LFA"));
}

// The file is opened before the seam is installed, so the fault meets a descriptor that is already
// open. The failed sync leaves the file open, and close still succeeds.
TEST(ReplaceFileTest, ASyncFailureIsReported) {
    TempSystem system;
    DosFile file;
    ASSERT_EQ(create_file("OUT.$LF", file), code::success);
    FaultyHostIo faulty;
    faulty.fail(HostOp::sync, EIO);
    const platform::ScopedHostIo installed(faulty);
    EXPECT_EQ(file.sync(), code::disk_write_error);
    ASSERT_EQ(file.close(), code::success);
    // After the close there is no descriptor left to sync, and the call says so instead of
    // reporting success.
    EXPECT_EQ(file.sync(), code::file_not_open);
}

// The temporary must lie in the directory of the file it will replace, because a rename cannot
// cross file systems. Its path repeats the caller's directory part letter for letter, so
// "a:sub\S1.LFA" gives "a:sub\" plus the new name, still relative to the current directory of
// drive A.
TEST(TemporaryFileTest, ANewNameInTheDirectoryOfTheFileBesideIt) {
    TempSystem system;
    system.make_directory("A/SUB");
    struct Case {
        const char* beside;
        const char* directory;  // as the temporary's path spells it
        const char* host_folder;
    };
    const Case cases[] = {
        {"CrntProj.dbf", "", "ZARN"},
        {"C:\\ZARN\\Colors.cfg", "C:\\ZARN\\", "ZARN"},
        {"a:sub\\S1.LFA", "a:sub\\", "A/SUB"},
        {"A:X.DBF", "A:", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beside);
        std::string first;
        std::string second;
        DosFile file;
        ASSERT_EQ(create_temporary_file(c.beside, first, file), code::success);
        ASSERT_EQ(file.write("bytes"), code::success);
        ASSERT_EQ(file.close(), code::success);
        // The first temporary still exists at this point, so the second call has to find another
        // name. The same DosFile can be used again because it was closed.
        ASSERT_EQ(create_temporary_file(c.beside, second, file), code::success);
        EXPECT_NE(first, second);
        for (const std::string& name : {first, second}) {
            const std::string directory = c.directory;
            ASSERT_EQ(name.substr(0, directory.size()), directory);
            const std::string own = name.substr(directory.size());
            EXPECT_TRUE(is_valid_dos_name(own)) << own;
            // An own name is "~Z", six more characters and ".TMP". In "~Z0A1B2C.TMP" positions 0
            // and 1 hold the mark, 2 to 7 the varying part, and the extension starts at 8.
            EXPECT_EQ(own.substr(0, 2), "~Z");
            EXPECT_EQ(own.substr(8), ".TMP");
        }
        // Folder A also holds SUB, which makes three entries with the two temporaries; the other
        // folders hold the temporaries alone.
        EXPECT_EQ(system.names(c.host_folder).size(), c.host_folder == std::string("A") ? 3u : 2u);
        // Both have to go before the next row, since the first two rows count the entries of the
        // same folder ZARN.
        EXPECT_EQ(erase_file(first), code::success);
        EXPECT_EQ(erase_file(second), code::success);
    }
    DosFile file;
    std::string name;
    EXPECT_EQ(create_temporary_file("NODIR\\X.DBF", name, file), code::path_not_found);
    EXPECT_EQ(create_temporary_file("E:\\X.DBF", name, file), code::path_not_found);
}

TEST(TemporaryFileTest, HiddenFromSearchesAndErasedWhenStale) {
    TempSystem system;
    system.make_directory("A/SUB");
    // Lower case on the host still counts as a temporary's name, because DOS names ignore case.
    system.write_file("A/~z0a1b2c.tmp", "left by a cut-off copy");
    system.write_file("A/~ZFFFFFF.TMP", "another");
    // Names of the user's that only look alike stay, and stay listed.
    const char* users_own[] = {"~ZNOTHEX.TMP", "~Z12345.TMP",  "~Y123456.TMP",
                               "Z0A1B2C.TMP",  "~Z0A1B2C.DAT", "S1.DAY"};
    // Each name misses the pattern in one point: letters that are no hex digits, five digits
    // instead of six, "~Y" for "~Z", no tilde, another extension, or no likeness at all.
    for (const char* name : users_own) system.write_file(std::string("A/") + name, "mine");

    // Collects names until the search returns anything but success. An error ends the list just as
    // the normal end does and would show as missing names in the comparisons.
    const auto listed = [](std::uint8_t mask) {
        std::vector<std::string> names;
        DirectorySearch search;
        FoundEntry found;
        for (int result = search.first("A:\\*.*", mask, found); result == code::success;
             result = search.next(found)) {
            names.push_back(found.name);
        }
        return names;
    };
    std::vector<std::string> visible(std::begin(users_own), std::end(users_own));
    visible.push_back("SUB");
    // The search is expected to give its names in byte order, where "~" comes after the letters:
    // S1.DAY, SUB and Z0A1B2C.TMP precede the names with a tilde.
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(listed(attribute::directory), visible);
    // Six names of the user's and SUB make 7; asking for hidden entries adds the two temporaries,
    // which makes 9.
    EXPECT_EQ(listed(attribute::directory | attribute::hidden).size(), visible.size() + 2);

    EXPECT_EQ(remove_stale_temporaries("A:\\"), code::success);
    EXPECT_EQ(listed(attribute::directory | attribute::hidden), visible);
    // The folder has just been cleared, so this also shows that a second run with nothing to erase
    // succeeds.
    EXPECT_EQ(remove_stale_temporaries("A:"), code::success);
    EXPECT_EQ(remove_stale_temporaries("A:\\SUB"), code::success);
    EXPECT_EQ(remove_stale_temporaries("A:\\NODIR"), code::success);  // nothing there to erase
}

// The host tells RecUse26.dbf from RECUSE26.DBF, but DOS does not. If the look for another
// spelling fails, going on would put a second file beside the first, so the create has to fail
// instead.
TEST(TemporaryFileTest, ACreateNeverMakesASecondHostFileOfOneDosName) {
    TempSystem system;
    system.write_file("A/RECUSE26.DBF", "the table");
    struct Case {
        const char* name;
        std::function<int(std::string_view)> create;
    };
    const Case cases[] = {
        {"create_file",
         [](std::string_view path) {
             DosFile file;
             return create_file(path, file);
         }},
        {"write_whole_file", [](std::string_view path) { return write_whole_file(path, "new"); }},
    };
    // The look for the other spelling: the directory's read, or the status of
    // the entry it found (after the status of the name as given).
    const struct {
        HostOp op;
        int nth;
    } failures[] = {{HostOp::list, 1}, {HostOp::stat, 2}};
    for (const Case& c : cases) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(c.name) + (failure.op == HostOp::list ? ", list" : ", stat"));
            FaultyHostIo faulty;
            // Declared after faulty and so destroyed before it, which takes the seam out of use
            // while its object still exists.
            platform::ScopedHostIo seam(faulty);
            faulty.fail(failure.op, EIO, failure.nth);
            // Any failure code will do here; what counts is that the create does not go ahead.
            EXPECT_NE(c.create("A:\\RecUse26.dbf"), code::success);
            EXPECT_EQ(system.names("A"), std::vector<std::string>{"RECUSE26.DBF"});
            EXPECT_EQ(system.read_file("A/RECUSE26.DBF"), "the table");
        }
    }
    // Nor is a file whose status cannot be read taken for absent.
    {
        FaultyHostIo faulty;
        platform::ScopedHostIo seam(faulty);
        faulty.fail(HostOp::stat, EIO, 2);
        std::uint8_t attributes = 0;
        const int looked = get_attributes("A:\\RecUse26.dbf", attributes);
        EXPECT_NE(looked, code::success);
        // A caller told file_not_found would feel free to create the file, and so make the second
        // spelling.
        EXPECT_NE(looked, code::file_not_found);
    }
    // Without the failure the one host file is used, in its own spelling.
    DosFile file;
    ASSERT_EQ(create_file("A:\\RecUse26.dbf", file), code::success);
    EXPECT_EQ(system.names("A"), std::vector<std::string>{"RECUSE26.DBF"});
}

// A writer that reaches its file by name, as the table engine does.
int write_by_name(std::string_view path, std::string_view bytes) {
    DosFile file;
    // A failed open returns at once, as there is nothing to write or close yet.
    if (const int result = open_file(path, OpenMode::read_write, file); result != code::success) {
        return result;
    }
    const int written = file.write(bytes);
    // The file is closed even after a failed write. The write's error takes precedence; the
    // close's result counts only when the write succeeded.
    const int closed = file.close();
    return written != code::success ? written : closed;
}

TEST(WriteThroughTemporaryTest, TheWritersFilePutInPlaceWhole) {
    TempSystem system;
    // The old text is longer than the new, so writing over it in place would leave its tail behind
    // and fail the comparison.
    system.write_file("ZARN/crntproj.dbf", "the old table, longer than the new");
    std::string given;
    EXPECT_EQ(write_through_temporary("CRNTPROJ.DBF",
                                      [&given](std::string_view temporary) {
                                          // The assignment copies the characters, so the name can
                                          // still be checked after the call has ended.
                                          given = temporary;
                                          return write_by_name(temporary, "new table");
                                      }),
              code::success);
    EXPECT_EQ(given.substr(0, 2), "~Z");
    EXPECT_EQ(system.read_file("ZARN/crntproj.dbf"), "new table");
    EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"crntproj.dbf"});

    // What cannot be replaced is refused before the writer runs.
    system.make_directory("ZARN/SUB");
    bool ran = false;
    const auto writer = [&ran](std::string_view) {
        ran = true;
        return code::success;
    };
    EXPECT_EQ(write_through_temporary("SUB", writer), code::access_denied);
    EXPECT_EQ(write_through_temporary("NODIR\\X.DBF", writer), code::path_not_found);
    EXPECT_FALSE(ran);
}

TEST(WriteThroughTemporaryTest, AFailureAtAnyStepLeavesTheOldFileWhole) {
    TempSystem system;
    // Puts the old file back before each run, since an earlier run may have ended with the new one
    // in place.
    const auto write_new = [&] {
        system.write_file("ZARN/S1.LFA", "the old analysis");
        return write_through_temporary(
            "S1.LFA", [](std::string_view temporary) { return write_by_name(temporary, "new"); });
    };
    const auto failures =
        testing::write_failures([&] { write_new(); },
                                {HostOp::open, HostOp::write, HostOp::close, HostOp::sync,
                                 HostOp::replace, HostOp::stat, HostOp::list},
                                EIO);
    for (const testing::InjectedFailure& failure : failures) {
        SCOPED_TRACE(failure.description);
        FaultyHostIo faulty;
        failure.arm(faulty);
        int result = 0;
        {
            const platform::ScopedHostIo installed(faulty);
            result = write_new();
        }
        // The result and the file must agree: 0 goes with the new bytes, any other code with the
        // old ones. An injected fault need not make the call fail, so both outcomes are allowed.
        EXPECT_EQ(system.read_file("ZARN/S1.LFA"), result == 0 ? "new" : "the old analysis");
        EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"S1.LFA"});
    }
    // The writer's own failure is the result, and nothing moves.
    system.write_file("ZARN/S1.LFA", "kept");
    // The writer leaves the temporary empty and returns 101. That code must come back unchanged,
    // and the empty file must not replace "kept".
    EXPECT_EQ(write_through_temporary("S1.LFA", [](std::string_view) { return 101; }), 101);
    EXPECT_EQ(system.read_file("ZARN/S1.LFA"), "kept");
    EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"S1.LFA"});
}

}  // namespace
}  // namespace zarn::dos
