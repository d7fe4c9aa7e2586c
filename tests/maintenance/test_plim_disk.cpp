// The PLIM program diskette, in-process on the headless presenter: the
// program from the system directory and the project's configuration go to
// the named drive; every failure is shown and leaves no partial file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maintenance/operations.h"
#include "platform/host_io.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::testing {
namespace {

constexpr const char* not_configured_start = "You have not configured PLIM for this";
constexpr const char* not_configured_end = "then proceed to PLIM Project Configurat";

const std::string program_bytes(3000, 'p');
const std::string configuration_bytes = "configuration of PROJ1";

class PlimDisk : public MaintenanceTest {
protected:
    PlimDisk() {
        system_.write_file("ZARN/PLIM.EXE", program_bytes);
        system_.write_file(std::string(input_dir) + "/PLCONFIG.DAT", configuration_bytes);
    }

    // The drive keys, then a key for each message.
    std::string make_disk(const std::string& drive_keys) {
        return run(drive_keys + "<Enter><Enter>", maintenance::MAKEPLIMDISK);
    }
};

TEST_F(PlimDisk, TheProgramAndTheConfigurationGoToTheDiskette) {
    for (const char* drive : {"a", "A"}) {
        SCOPED_TRACE(drive);
        rewrite_folder("A", {});
        const std::string shown = make_disk(std::string(drive) + "<Enter>");
        EXPECT_TRUE(contains(shown, "Disk in drive: ")) << shown;
        EXPECT_FALSE(contains(shown, "*** beep")) << shown;
        EXPECT_TRUE(same_files(files_in("A"), Files{{"PLIM.EXE", program_bytes},
                                                    {"PLCONFIG.DAT", configuration_bytes}}));
    }
    make_disk("b<Enter>");
    EXPECT_EQ(files_in("B").size(), 2u);
}

TEST_F(PlimDisk, AProjectWithoutConfigurationIsToldSo) {
    std::filesystem::remove(system_.host(std::string(input_dir) + "/PLCONFIG.DAT"));
    const std::string shown = make_disk("a<Enter>");
    EXPECT_TRUE(contains(shown, not_configured_start)) << shown;
    EXPECT_TRUE(contains(shown, not_configured_end)) << shown;
    EXPECT_TRUE(same_files(files_in("A"), Files{{"PLIM.EXE", program_bytes}}));
}

TEST_F(PlimDisk, EscCopiesNothing) {
    for (const char* keys : {"<Esc>", "a<Esc>"}) {
        SCOPED_TRACE(keys);
        run(keys, maintenance::MAKEPLIMDISK);
        EXPECT_TRUE(files_in("A").empty());
    }
}

// The entry is used as typed; a drive that is not there fails both copies,
// each with its message.
TEST_F(PlimDisk, ADriveThatIsNotThereFailsBothCopies) {
    for (const char* drive : {"<Enter>", "1<Enter>", "e<Enter>", "*<Enter>"}) {
        SCOPED_TRACE(drive);
        const std::string shown = make_disk(drive);
        EXPECT_TRUE(shows_copy_error(shown, 3)) << shown;
        EXPECT_NE(shown.find("*** beep", shown.find("*** beep") + 1), std::string::npos)
            << "one message for each copy";
        EXPECT_TRUE(files_in("A").empty());
    }
    std::filesystem::remove_all(system_.drive_a());
    EXPECT_TRUE(shows_copy_error(make_disk("a<Enter>"), 3));
    EXPECT_FALSE(std::filesystem::exists(system_.drive_a()));
}

// The program does not fit: its copy fails and leaves nothing behind, so the
// room it took comes back for the configuration, which fits.
TEST_F(PlimDisk, AFullDisketteKeepsNoPartialFile) {
    FaultyHostIo diskette;
    diskette.fill_disk_after(2500);
    std::string shown;
    {
        platform::ScopedHostIo installed(diskette);
        shown = make_disk("a<Enter>");
    }
    EXPECT_TRUE(shows_copy_error(shown, 4)) << shown;
    EXPECT_TRUE(same_files(files_in("A"), Files{{"PLCONFIG.DAT", configuration_bytes}}));
    EXPECT_EQ(system_.read_file("ZARN/PLIM.EXE"), program_bytes);
}

// The program is a regular file of the system directory: a link under its
// name is not followed, and a missing program is reported; the
// configuration goes all the same.
TEST_F(PlimDisk, AProgramThatIsNoRegularFileIsNotCopied) {
    system_.write_file("elsewhere.exe", "outside the installation");
    std::filesystem::remove(system_.host("ZARN/PLIM.EXE"));
    std::filesystem::create_symlink(system_.host("elsewhere.exe"), system_.host("ZARN/PLIM.EXE"));
    EXPECT_TRUE(shows_copy_error(make_disk("a<Enter>"), 2));
    std::filesystem::remove(system_.host("ZARN/PLIM.EXE"));
    EXPECT_TRUE(shows_copy_error(make_disk("a<Enter>"), 2));
    EXPECT_TRUE(same_files(files_in("A"), Files{{"PLCONFIG.DAT", configuration_bytes}}));
}

}  // namespace
}  // namespace zarn::testing
