// The mount table: DOS paths to host paths, and the current directory.

#include <gtest/gtest.h>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/drives.h"
#include "platform/settings.h"
#include "tests/support/temp_system.h"

namespace zarn::dos {
namespace {

using testing::TempSystem;

class DrivesTest : public ::testing::Test {
protected:
    // The host names mix upper and lower case, so a test can tell a name found on the host from
    // one merely copied out of the request.
    void SetUp() override {
        system.make_directory("ZARN/Proj1/InpData");
        system.write_file("ZARN/Proj1/InpData/site1.lfa", "x");
        system.write_file("ZARN/ProjInfo.dbf", "x");
        system.write_file("A/BACKUP.DBF", "x");
    }

    TempSystem system;
};

struct LocateCase {
    const char* dos_path;
    int expected_code;
    const char* expected_host;  // relative to the temporary root; empty when not located
    bool exists;
};

// The last component may be missing: NEW.TME is located with exists false, since its folder is
// there. A missing folder, or a file used as one, is path_not_found. A wildcard gives
// file_not_found in the last component but path_not_found in a directory. In "A:\..\..\backup.dbf"
// both climbs stay at the root of A, so the file is still found.
TEST_F(DrivesTest, LocatesPathsCaseInsensitivelyAndNeverOutsideTheMounts) {
    const LocateCase cases[] = {
        {"C:\\ZARN\\PROJINFO.DBF", code::success, "ZARN/ProjInfo.dbf", true},
        {"c:/zarn/projinfo.dbf", code::success, "ZARN/ProjInfo.dbf", true},
        {"ProjInfo.dbf", code::success, "ZARN/ProjInfo.dbf", true},
        {"PROJ1\\INPDATA\\SITE1.LFA", code::success, "ZARN/Proj1/InpData/site1.lfa", true},
        {"C:\\ZARN\\PROJ1   \\InpData\\site1.lfa", code::success, "ZARN/Proj1/InpData/site1.lfa", true},
        {"proj1/inpdata\\Site1.LFA", code::success, "ZARN/Proj1/InpData/site1.lfa", true},
        {"PROJ1\\INPDATA\\NEW.TME", code::success, "ZARN/Proj1/InpData/NEW.TME", false},
        {"PROJ1\\..\\PROJINFO.DBF", code::success, "ZARN/ProjInfo.dbf", true},
        {"A:\\backup.dbf", code::success, "A/BACKUP.DBF", true},
        {"A:\\..\\..\\backup.dbf", code::success, "A/BACKUP.DBF", true},
        {"C:\\ZARN", code::success, "ZARN", true},
        // ".." stops at the drive's root, which lies outside every mount.
        {"..\\ZARN\\PROJINFO.DBF", code::success, "ZARN/ProjInfo.dbf", true},
        {"..\\..\\..\\etc\\passwd", code::path_not_found, "", false},
        {"C:\\ETC\\PASSWD", code::path_not_found, "", false},
        {"C:\\", code::path_not_found, "", false},
        {"Q:\\X.DBF", code::path_not_found, "", false},
        {"NOSUCH\\X.DBF", code::path_not_found, "", false},
        {"PROJINFO.DBF\\X", code::path_not_found, "", false},
        {"PROJ*\\X.DBF", code::path_not_found, "", false},
        {"PROJ1\\*.LFA", code::file_not_found, "", false},
        {"1:\\X", code::invalid_drive, "", false},
        {"A+B.DBF", code::path_not_found, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dos_path);
        HostLocation location;
        ASSERT_EQ(drives().locate(c.dos_path, location), c.expected_code);
        if (c.expected_code != code::success) continue;
        EXPECT_EQ(location.host_path, system.host(c.expected_host));
        EXPECT_EQ(location.exists, c.exists);
    }
}

// A link used as a directory ends the search with path_not_found. As the last component it is
// located but counts as not existing, so opening it finds no file, and creating it is refused
// instead of writing through to the link's target.
TEST_F(DrivesTest, SymbolicLinksInADriveAreNotFollowed) {
    ASSERT_EQ(::symlink("/etc", system.host("A/ETC").c_str()), 0);
    ASSERT_EQ(::symlink("/etc/hostname", system.host("A/HOST.TXT").c_str()), 0);
    HostLocation location;
    EXPECT_EQ(drives().locate("A:\\ETC\\PASSWD", location), code::path_not_found);
    ASSERT_EQ(drives().locate("A:\\HOST.TXT", location), code::success);
    EXPECT_FALSE(location.exists);
    DosFile file;
    EXPECT_EQ(open_file("A:\\HOST.TXT", OpenMode::read, file), code::file_not_found);
    EXPECT_EQ(create_file("A:\\HOST.TXT", file), code::access_denied);
}

TEST_F(DrivesTest, CurrentDirectoryInDosForm) {
    std::string current;
    // Drive number 0 means the current drive and 1 to 26 mean A to Z, so 3 is C, 4 is D and 27 is
    // out of range.
    ASSERT_EQ(get_current_directory(0, current), code::success);
    EXPECT_EQ(current, "C:\\ZARN");
    ASSERT_EQ(get_current_directory(1, current), code::success);
    EXPECT_EQ(current, "A:\\");
    EXPECT_EQ(get_current_directory(4, current), code::invalid_drive);  // D: has no mount
    EXPECT_EQ(get_current_directory(27, current), code::invalid_drive);

    ASSERT_EQ(change_directory("proj1\\inpdata"), code::success);
    ASSERT_EQ(get_current_directory(0, current), code::success);
    // The answer is in upper case although the host folders are spelled Proj1 and InpData.
    EXPECT_EQ(current, "C:\\ZARN\\PROJ1\\INPDATA");
    HostLocation location;
    // Two climbs from C:\ZARN\PROJ1\INPDATA lead back to C:\ZARN, where the file lies.
    ASSERT_EQ(drives().locate("..\\..\\PROJINFO.DBF", location), code::success);
    EXPECT_TRUE(location.exists);

    // These three changes fail and must leave the current directory as it was, which the later
    // question about drive 3 confirms. A drive without a mount is invalid_drive here, whereas
    // locate answers path_not_found for one.
    EXPECT_EQ(change_directory("NOSUCH"), code::path_not_found);
    EXPECT_EQ(change_directory("SITE1.LFA"), code::path_not_found);
    EXPECT_EQ(change_directory("D:\\"), code::invalid_drive);

    // A drive in the path makes it the current drive, as the run time did.
    ASSERT_EQ(change_directory("A:\\"), code::success);
    ASSERT_EQ(get_current_directory(0, current), code::success);
    EXPECT_EQ(current, "A:\\");
    ASSERT_EQ(get_current_directory(3, current), code::success);
    EXPECT_EQ(current, "C:\\ZARN\\PROJ1\\INPDATA");
    // Each drive remembers its own directory: with A current, "C:SITE1.LFA" is still looked up in
    // C:\ZARN\PROJ1\INPDATA.
    ASSERT_EQ(drives().locate("C:SITE1.LFA", location), code::success);
    EXPECT_TRUE(location.exists);
}

TEST_F(DrivesTest, MountsComeFromSettings) {
    system.make_directory("floppy");
    system.make_directory("dos");
    system.write_file("dos/FORMAT.COM", "x");
    // The value of MOUNTS has an equals sign of its own, between the DOS path and the host folder,
    // so its line has to be split at the first one.
    const auto settings = platform::Settings::parse(
        "DRIVE_B=" + system.host("floppy") + "\nMOUNTS=C:\\DOS=" + system.host("dos") + "\n");
    Drives configured =
        Drives::from_settings(settings, system.system_dir(), system.host("ZARN/Proj1"));

    HostLocation location;
    ASSERT_EQ(configured.locate("b:\\x.dbf", location), code::success);
    // No such file exists, so the last component keeps the caller's spelling, while the folder
    // comes from DRIVE_B.
    EXPECT_EQ(location.host_path, system.host("floppy/x.dbf"));
    ASSERT_EQ(configured.locate("C:\\DOS\\format.com", location), code::success);
    EXPECT_TRUE(location.exists);
    // These settings name no DRIVE_A, so drive A has no mount in this table.
    EXPECT_EQ(configured.locate("A:\\X.DBF", location), code::path_not_found);
    std::string current;
    ASSERT_EQ(configured.get_current_directory(0, current), code::success);
    EXPECT_EQ(current, "C:\\ZARN\\PROJ1");  // the host directory it started in
}

// A mount whose folder is absent does not stop from_settings; it shows up when a path on that
// drive is located. The start directory here is the temporary root, which no mount covers, so the
// current directory falls back to C:\ZARN.
TEST_F(DrivesTest, AMissingDisketteFolderIsAPathNotFound) {
    const auto settings = platform::Settings::parse("DRIVE_A=" + system.host("no-diskette") + "\n");
    Drives configured = Drives::from_settings(settings, system.system_dir(), system.root());
    HostLocation location;
    EXPECT_EQ(configured.locate("A:\\X.DBF", location), code::path_not_found);
    std::string current;
    ASSERT_EQ(configured.get_current_directory(0, current), code::success);
    EXPECT_EQ(current, "C:\\ZARN");  // started outside every mount
}

}  // namespace
}  // namespace zarn::dos
