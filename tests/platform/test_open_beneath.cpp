// Names on a drive are reached below the drive's folder without following a
// link: by the kernel's resolution and by the walk that stands in for it, and
// also when a folder on the way is swapped for a link between the look-up
// and the operation.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/host_io.h"
#include "platform/open_beneath.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::platform {
namespace {

using testing::FaultyHostIo;
using testing::HostOp;
using testing::TempSystem;

constexpr BeneathResolution both_resolutions[] = {BeneathResolution::kernel,
                                                  BeneathResolution::walk};

const char* name_of(BeneathResolution resolution) {
    return resolution == BeneathResolution::kernel ? "kernel" : "walk";
}

// The bytes of an open descriptor, read to its end.
std::string read_all(int fd) {
    std::string bytes;
    char buffer[256];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

// A drive's folder with a file, a folder, and links out of it to a folder
// beside it that must never be reached.
class BeneathTest : public ::testing::Test {
protected:
    BeneathTest() {
        system_.make_directory("ZARN/SUB");
        system_.make_directory("OUTSIDE");
        system_.write_file("ZARN/F.TXT", "inside");
        system_.write_file("ZARN/SUB/F.TXT", "inside sub");
        system_.write_file("OUTSIDE/F.TXT", "outside");
        namespace fs = std::filesystem;
        fs::create_symlink(system_.host("OUTSIDE/F.TXT"), system_.host("ZARN/LINK.TXT"));
        fs::create_directory_symlink(system_.host("OUTSIDE"), system_.host("ZARN/LINKDIR"));
        fs::create_directory_symlink(system_.host("OUTSIDE"), system_.host("ZARN/SUB/LINKDIR"));
        fs::create_symlink(system_.host("OUTSIDE/NEW.TXT"), system_.host("ZARN/DANGLING"));
        root_ = ::open(system_.system_dir().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~BeneathTest() override { ::close(root_); }

    TempSystem system_;
    int root_ = -1;
};

struct OpenCase {
    const char* relative;
    int flags;
    const char* contents;  // what a read gives, when the open succeeds
    int errno_value;       // 0 when it succeeds
};

TEST_F(BeneathTest, OpensOnlyWhatLiesBelowWithoutALinkOnTheWay) {
    const OpenCase cases[] = {
        {"F.TXT", O_RDONLY, "inside", 0},
        {"SUB/F.TXT", O_RDONLY, "inside sub", 0},
        {"SUB", O_PATH | O_DIRECTORY, nullptr, 0},
        {"LINK.TXT", O_RDONLY, nullptr, ELOOP},
        {"LINK.TXT", O_PATH, nullptr, ELOOP},
        {"LINKDIR/F.TXT", O_RDONLY, nullptr, ELOOP},
        {"LINKDIR", O_PATH | O_DIRECTORY, nullptr, ELOOP},
        {"SUB/LINKDIR/F.TXT", O_RDONLY, nullptr, ELOOP},
        {"../OUTSIDE/F.TXT", O_RDONLY, nullptr, EXDEV},
        {"/etc/hostname", O_RDONLY, nullptr, EXDEV},
        {"MISSING.TXT", O_RDONLY, nullptr, ENOENT},
        {"F.TXT/X", O_RDONLY, nullptr, ENOTDIR},
    };
    for (const BeneathResolution resolution : both_resolutions) {
        for (const OpenCase& c : cases) {
            SCOPED_TRACE(std::string(name_of(resolution)) + ": " + c.relative);
            errno = 0;
            const int fd = open_beneath(root_, c.relative, c.flags, 0, resolution);
            if (c.errno_value != 0) {
                EXPECT_LT(fd, 0);
                EXPECT_EQ(errno, c.errno_value);
                continue;
            }
            ASSERT_GE(fd, 0) << std::strerror(errno);
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            if (c.contents != nullptr) {
                EXPECT_EQ(read_all(fd), c.contents);
            }
            ::close(fd);
        }
    }
}

TEST_F(BeneathTest, CreatesNothingThroughALink) {
    for (const BeneathResolution resolution : both_resolutions) {
        SCOPED_TRACE(name_of(resolution));
        for (const char* relative : {"DANGLING", "LINKDIR/NEW.TXT"}) {
            SCOPED_TRACE(relative);
            const int fd =
                open_beneath(root_, relative, O_RDWR | O_CREAT | O_EXCL, 0644, resolution);
            EXPECT_LT(fd, 0);
            EXPECT_FALSE(system_.exists("OUTSIDE/NEW.TXT"));
        }
        const int fd =
            open_beneath(root_, "SUB/NEW.TXT", O_RDWR | O_CREAT | O_EXCL, 0644, resolution);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(system_.exists("ZARN/SUB/NEW.TXT"));
        std::filesystem::remove(system_.host("ZARN/SUB/NEW.TXT"));
    }
}

// What lies outside the drive: every name with its bytes (or "<dir>") and
// its permission bits, to see that nothing there was read, made, changed or
// removed.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto permissions = static_cast<int>(entry.symlink_status().permissions());
        std::string what = "<dir>";
        if (entry.is_regular_file()) {
            FILE* file = std::fopen(entry.path().c_str(), "rb");
            what.clear();
            for (int c = 0; file != nullptr && (c = std::fgetc(file)) != EOF;) what += char(c);
            if (file != nullptr) std::fclose(file);
        }
        entries[entry.path().string()] = what + " " + std::to_string(permissions);
    }
    return entries;
}

// Which call of the seam operation is the DOS operation's own, after its
// look-up: the last (a look at attributes ends the stat calls of the
// look-up), or the first (a whole file's write ends with a directory's sync).
enum class Call { first, last };

// A DOS operation on the folder SUB of C:\ZARN (0 when it succeeds), and the
// seam operation at which it touches the host for its own purpose.
struct RaceCase {
    const char* operation;
    HostOp op;
    Call call;
    std::function<int()> run;
    int expected;  // when SUB has become a link by then
};

// One run of an operation on a fresh installation: SUB holds F.TXT and the
// empty folder EMPTY, and OUTSIDE beside the drive holds the same names.
class RaceRun {
public:
    RaceRun() {
        system_.make_directory("ZARN/SUB");
        system_.make_directory("OUTSIDE");
        system_.write_file("ZARN/SUB/F.TXT", "inside");
        system_.make_directory("ZARN/SUB/EMPTY");
        system_.write_file("OUTSIDE/F.TXT", "outside");
        system_.make_directory("OUTSIDE/EMPTY");
    }

    // Another process puts a link to OUTSIDE in the place of SUB.
    void swap_sub_for_a_link() const {
        std::filesystem::rename(system_.host("ZARN/SUB"), system_.host("ZARN/SUB.OLD"));
        std::filesystem::create_directory_symlink(system_.host("OUTSIDE"),
                                                  system_.host("ZARN/SUB"));
    }

    std::map<std::string, std::string> outside() const { return snapshot(system_.host("OUTSIDE")); }

private:
    TempSystem system_;
};

std::vector<RaceCase> race_cases() {
    using namespace zarn::dos;
    const auto read_file = [] {
        DosFile file;
        if (const int result = open_file("SUB\\F.TXT", OpenMode::read, file); result != 0) {
            return result;
        }
        std::string bytes;
        read_rest(file, bytes);
        return bytes == "outside" ? -1 : 0;  // -1: the outside file was read
    };
    const auto create = [] {
        DosFile file;
        return create_file("SUB\\F.TXT", file);
    };
    const auto search = [] {
        DirectorySearch directory;
        FoundEntry entry;
        return directory.first("SUB\\*.*", 0x37, entry);
    };
    const auto get = [] {
        std::uint8_t attributes = 0;
        return get_attributes("SUB\\F.TXT", attributes);
    };
    const auto set = [] { return set_attributes("SUB\\F.TXT", attribute::read_only); };
    const auto write_whole = [] { return write_whole_file("SUB\\F.TXT", "new"); };
    const auto erase = [] { return erase_file("SUB\\F.TXT"); };
    const auto rename = [] { return rename_file("SUB\\F.TXT", "SUB\\G.TXT"); };
    const auto replace = [] { return replace_file("SUB\\F.TXT", "SUB\\G.TXT"); };
    const auto make = [] { return make_directory("SUB\\NEW"); };
    const auto remove = [] { return remove_directory("SUB\\EMPTY"); };
    return {
        {"open", HostOp::open, Call::last, read_file, code::access_denied},
        {"create", HostOp::open, Call::last, create, code::access_denied},
        {"write whole", HostOp::open, Call::first, write_whole, code::path_not_found},
        {"erase", HostOp::unlink, Call::last, erase, code::path_not_found},
        {"rename", HostOp::rename, Call::last, rename, code::path_not_found},
        {"replace", HostOp::replace, Call::last, replace, code::path_not_found},
        {"make directory", HostOp::mkdir, Call::last, make, code::path_not_found},
        {"remove directory", HostOp::rmdir, Call::last, remove, code::path_not_found},
        {"set attributes", HostOp::chmod, Call::last, set, code::path_not_found},
        {"get attributes", HostOp::stat, Call::last, get, code::path_not_found},
        {"search", HostOp::list, Call::last, search, code::path_not_found},
    };
}

TEST(BeneathRace, AFolderSwappedForALinkAfterTheLookUpIsNeverFollowed) {
    for (const BeneathResolution resolution : both_resolutions) {
        for (const RaceCase& c : race_cases()) {
            SCOPED_TRACE(std::string(name_of(resolution)) + ": " + c.operation);
            // A first run, undisturbed, counts the operation's calls of
            // the seam; the swap then comes just before its own.
            int calls = 0;
            {
                const RaceRun plain;
                FaultyHostIo counting(resolution);
                const ScopedHostIo installed(counting);
                EXPECT_EQ(c.run(), 0);
                calls = counting.calls(c.op);
            }
            ASSERT_GT(calls, 0);
            const RaceRun raced;
            const auto outside_before = raced.outside();
            FaultyHostIo swapping(resolution);
            swapping.before(
                c.op, [&raced] { raced.swap_sub_for_a_link(); }, c.call == Call::first ? 1 : calls);
            int result = 0;
            {
                const ScopedHostIo installed(swapping);
                result = c.run();
            }
            EXPECT_EQ(result, c.expected);
            EXPECT_EQ(raced.outside(), outside_before);
        }
    }
}

}  // namespace
}  // namespace zarn::platform
