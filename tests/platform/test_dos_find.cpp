/*
 * Checks DOS directory searches against temporary host directories: which entries a pattern and a
 * mask select, how they are named, dated and ordered, and with which code a search stops. Wildcard
 * matching and the turning of host names into DOS names are first tested alone, as tables. Many of
 * the search tests then go through one helper that runs a DirectorySearch from its first entry to
 * its end and another that turns the result into a single string, so one comparison covers names,
 * attributes and order. In the search tests a TempSystem is set up first, as it holds the host
 * files behind the DOS paths, and the last test puts a failing host layer over it.
 */
#include "platform/dos_find.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_codes.h"
#include "platform/drives.h"
#include "platform/host_io.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::dos {
namespace {

struct MatchCase {
    std::string pattern;
    std::string name;
    bool expected = false;
};

TEST(WildcardMatches, FollowsTheEightPlusThreeFields) {
    // Names are compared as fields of eight and three characters filled up with blanks. "A?"
    // matches "A" because the "?" meets a blank, and "*" refuses "NAME.EXT" because its own
    // extension is blank. In "*.D?" against "X.DAY" the third place of the extension is a blank in
    // the pattern and Y in the name, so they differ.
    const std::vector<MatchCase> cases = {
        {"*.*", "NAME", true},
        {"*.*", "NAME.EXT", true},
        {"*.*", "A", true},
        {"*", "NAME", true},
        {"*", "NAME.EXT", false},
        {"*.lfa", "SITE1.LFA", true},
        {"*.LFA", "site1.lfa", true},
        {"*.lfa", "SITE1.LF", false},
        {"*.lfa", "SITE1.LFAX", true},  // a name is cut to its fields too
        {"*.lfa", "SITE1", false},
        {"A?", "A", true},
        {"A?", "AB", true},
        {"A?", "ABC", false},
        {"A?", "A.X", false},
        {"?????.DAY", "MONDY.DAY", true},
        {"?????.DAY", "MON.DAY", true},
        {"?????.DAY", "MONDAY.DAY", false},
        {"?????.DAY", "MONDY.DAT", false},
        {"*.D?", "X.D", true},
        {"*.D?", "X.DA", true},
        {"*.D?", "X.DAY", false},
        {"*.D?", "X", false},
        // Whatever follows "*" in its field is ignored.
        {"A*B.TXT", "AXYZ.TXT", true},
        {"A*B.TXT", "A.TXT", true},
        {"A*B.TXT", "BA.TXT", false},
        {"*A.TXT", "XYZ.TXT", true},
        {"A.*X", "A.TXT", true},
        // Blanks at the end of a field are its filling.
        {"PROJ1   ", "PROJ1", true},
        {"PROJ1   ", "PROJ1X", false},
        {"PROJ1   .DBF", "proj1.dbf", true},
        {"PROJINFO.DBF", "PROJINFO.DBF", true},
        {"PROJINFO.DBF", "PROJINF.DBF", false},
        {"PROJINFO", "PROJINFO.DBF", false},
        // A pattern longer than its fields is cut as DOS cut it.
        {"LONGFILENAME.TEXT", "LONGFILE.TEX", true},
        {"????????.???", "ABCDEFGH.XYZ", true},
        {"", "A", false},
        {".", "A", false},
        // The directory's own entries.
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*", ".", true},
        {"*", "..", true},
        {"*.TXT", ".", false},
        {"?", "..", false},
    };
    for (const auto& c : cases) {
        // The quotes make blanks at the end of a pattern visible, as some rows differ in nothing
        // else.
        SCOPED_TRACE("pattern \"" + c.pattern + "\", name \"" + c.name + "\"");
        EXPECT_EQ(wildcard_matches(c.pattern, c.name), c.expected);
    }
}

// An empty expected string means that the host name has no DOS form.
struct HostNameCase {
    std::string host_name;
    std::string expected;
};

TEST(DosNameOfHost, UpperCaseForDosNamesElseEmpty) {
    // A name is either put into upper case as a whole or refused; nothing is shortened to make it
    // fit. "12345678.123" just fills both fields, while "name.text" has one character too many
    // after the dot. In wildcard_matches, by contrast, a long name is cut to its fields.
    const std::vector<HostNameCase> cases = {
        {"ProjInfo.dbf", "PROJINFO.DBF"},
        {"site1.lfa", "SITE1.LFA"},
        {"INPDATA", "INPDATA"},
        {"a", "A"},
        {"12345678.123", "12345678.123"},
        {"longfilename.txt", ""},
        {"name.text", ""},
        {".hidden", ""},
        {"a b.txt", ""},
        {"x.tar.gz", ""},
        {"name.", ""},
        {"a+b", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("host name \"" + c.host_name + "\"");
        EXPECT_EQ(dos_name_of_host(c.host_name), c.expected);
    }
}

// Every entry a search finds, from first to the end.
int find_all(std::string_view pattern, std::uint8_t mask, std::vector<FoundEntry>& found) {
    found.clear();
    DirectorySearch search;
    FoundEntry entry;
    int result = search.first(pattern, mask, entry);
    const int first_result = result;
    // The call to first already delivers an entry, so each round stores the one at hand before
    // asking for the next. After a complete search the loop stops on no_more_files; another code
    // means that the search broke off.
    while (result == code::success) {
        found.push_back(entry);
        result = search.next(entry);
    }
    return found.empty() ? first_result : result;
}

// "NAME:attributes" for each entry, attributes in hex, so that a failure
// shows the whole listing.
std::string listing(const std::vector<FoundEntry>& found) {
    std::string text;
    for (const auto& entry : found) {
        char attributes[8];
        // Two hex digits give a directory as 10 and an ordinary file as 20, the form in which the
        // expected strings are written.
        std::snprintf(attributes, sizeof attributes, "%02X", entry.attributes);
        if (!text.empty()) text += ' ';
        text += entry.name + ':' + attributes;
    }
    return text;
}

// The listing of a search, or "code N" when it found nothing or ended on
// another code than 18.
std::string listing_of(std::string_view pattern, std::uint8_t mask) {
    std::vector<FoundEntry> found;
    const int result = find_all(pattern, mask, found);
    // A search that breaks off halfway shows its code and not the entries found so far, so an
    // incomplete listing cannot pass for a whole one.
    if (found.empty() || result != code::no_more_files) return "code " + std::to_string(result);
    return listing(found);
}

// Sets a host entry's modification time to a local date and time.
void set_local_mtime(const std::string& host_path, int year, int month, int day, int hour,
                     int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so May 2023 becomes 123 and 4.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves it to mktime to work out whether summer time held on that date; a
    // fixed 0 or 1 could shift the result by an hour.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const timespec times[2] = {{when, 0}, {when, 0}};
    // The array holds the access time and then the modification time. The last flag makes the call
    // date a symbolic link itself and not its target.
    EXPECT_EQ(::utimensat(AT_FDCWD, host_path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A directory of C:\ZARN holding one of each kind of host entry.
class FindInMixedDirectory : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so changes to the tree do not carry over.
    // Of these entries only SubDir, plain.txt and locked.dat may turn up in a listing; the others
    // are there to be left out.
    FindInMixedDirectory() {
        system.make_directory("ZARN/MIXED/SubDir");
        system.write_file("ZARN/MIXED/plain.txt", "plain");
        system.write_file("ZARN/MIXED/locked.dat", "locked");
        ::chmod(system.host("ZARN/MIXED/locked.dat").c_str(), 0444);
        system.write_file("ZARN/MIXED/longfilename.txt", "long");
        system.write_file("ZARN/MIXED/.hidden", "dot");
        // The link's own name fits DOS and its target is a file that is listed, so only its being
        // a link can keep it out.
        std::filesystem::create_symlink("plain.txt", system.host("ZARN/MIXED/LINK.TXT"));
        std::filesystem::create_directory_symlink("SubDir", system.host("ZARN/MIXED/LINKDIR"));
        ::mkfifo(system.host("ZARN/MIXED/PIPE").c_str(), 0644);
    }

    testing::TempSystem system;
};

struct MaskCase {
    std::uint8_t mask = 0;
    std::string expected;
};

TEST_F(FindInMixedDirectory, MaskSelectsByHiddenSystemAndDirectoryBits) {
    // The 21 of LOCKED.DAT is the archive bit 20 plus the read-only bit 01, which comes from its
    // host mode 0444.
    const std::string files = "LOCKED.DAT:21 PLAIN.TXT:20";
    // Files are listed under each of these masks: 0x00 still finds LOCKED.DAT although it carries
    // 21. Only the bit 0x10 adds anything, namely the subdirectory and the two dot entries. The
    // order is checked as well, with the dot entries first and the names ascending after them.
    const std::vector<MaskCase> cases = {
        {0x00, files},
        {0x01, files},
        {0x27, files},
        {0x04, files},
        {0x08, files},
        {0x10, ".:10 ..:10 " + files + " SUBDIR:10"},
        {0x16, ".:10 ..:10 " + files + " SUBDIR:10"},
        {0x3F, ".:10 ..:10 " + files + " SUBDIR:10"},
    };
    for (const auto& c : cases) {
        // The mask appears in decimal in the trace, so 0x27 reads as 39.
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\*.*", c.mask), c.expected);
    }
}

TEST_F(FindInMixedDirectory, PatternPicksAmongTheEntries) {
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\*.TXT", 0x10), "PLAIN.TXT:20");
    // "*" stands for a blank extension, so both files drop out.
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\*", 0x10), ".:10 ..:10 SUBDIR:10");
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\locked.dat", 0x27), "LOCKED.DAT:21");
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\SUBDIR", 0x10), "SUBDIR:10");
    // The directory exists, but without the bit 0x10 it is passed over, and the search ends as if
    // nothing had matched.
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\SUBDIR", 0x00), "code 18");
    // Names the host holds but DOS cannot show are not there at all.
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\LONGFILE.TXT", 0x27), "code 18");
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\LINK.TXT", 0x27), "code 18");
    EXPECT_EQ(listing_of("C:\\ZARN\\MIXED\\PIPE", 0x27), "code 18");
}

TEST_F(FindInMixedDirectory, NextAfterTheLastEntryStaysAtTheEnd) {
    DirectorySearch search;
    FoundEntry entry;
    ASSERT_EQ(search.first("C:\\ZARN\\MIXED\\*.*", 0x27, entry), code::success);
    EXPECT_EQ(entry.name, "LOCKED.DAT");
    ASSERT_EQ(search.next(entry), code::success);
    EXPECT_EQ(entry.name, "PLAIN.TXT");
    // The end is lasting: another call neither starts over nor changes the code.
    EXPECT_EQ(search.next(entry), code::no_more_files);
    EXPECT_EQ(search.next(entry), code::no_more_files);
}

TEST_F(FindInMixedDirectory, FailedFirstForgetsTheEarlierSearch) {
    DirectorySearch search;
    FoundEntry entry;
    ASSERT_EQ(search.first("C:\\ZARN\\MIXED\\*.*", 0x27, entry), code::success);
    // The earlier search still had PLAIN.TXT to give. A new first discards that state even when it
    // fails, or the next call would return an entry of the wrong pattern.
    EXPECT_EQ(search.first("C:\\ZARN\\MIXED\\*.XYZ", 0x27, entry), code::no_more_files);
    EXPECT_EQ(search.next(entry), code::no_more_files);
    EXPECT_EQ(search.first("C:\\ZARN\\NOPE\\*.*", 0x27, entry), code::path_not_found);
    EXPECT_EQ(search.next(entry), code::no_more_files);
}

TEST(FindEntry, GivesSizeAndPackedLocalTime) {
    testing::TempSystem system;
    system.make_directory("ZARN/DATED");
    system.write_file("ZARN/DATED/hello.txt", "hello");
    system.write_file("ZARN/DATED/old.txt", "");
    set_local_mtime(system.host("ZARN/DATED/hello.txt"), 2023, 5, 17, 14, 35, 43);
    set_local_mtime(system.host("ZARN/DATED/old.txt"), 1975, 6, 1, 12, 0, 0);
    // Last, as making the files changed it.
    set_local_mtime(system.host("ZARN/DATED"), 2001, 12, 31, 23, 59, 58);

    std::vector<FoundEntry> found;
    ASSERT_EQ(find_all("C:\\ZARN\\DATED\\*.*", 0x10, found), code::no_more_files);
    // The indexes used below rely on exactly this order, so the test stops here if it differs.
    ASSERT_EQ(listing(found), ".:10 ..:10 HELLO.TXT:20 OLD.TXT:20");

    // A packed date holds the years since 1980 from bit 9 up, the month from bit 5 and the day in
    // the lowest bits, so 2001 is stored as 21.
    constexpr std::uint16_t directory_date = (21 << 9) | (12 << 5) | 31;
    // The hour starts at bit 11 and the minute at bit 5. Seconds are stored halved to fit five
    // bits, so 58 becomes 29.
    constexpr std::uint16_t directory_time = (23 << 11) | (59 << 5) | 29;
    // Both dot entries carry the time of the searched directory itself; ".." does not take that of
    // its parent.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(found[i].name);
        EXPECT_EQ(found[i].date, directory_date);
        EXPECT_EQ(found[i].time, directory_time);
        EXPECT_EQ(found[i].size, 0u);
    }
    EXPECT_EQ(found[2].size, 5u);
    EXPECT_EQ(found[2].date, (43 << 9) | (5 << 5) | 17);
    // An odd second is lost, not rounded up: 43 halved is stored as 21, which reads back as 42.
    EXPECT_EQ(found[2].time, (14 << 11) | (35 << 5) | 21);
    // Before 1980 DOS has no dates: its first moment stands in.
    EXPECT_EQ(found[3].date, (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(found[3].time, 0);
}

TEST(FindEntry, SizeBeyondFourGigabytesIsClamped) {
    testing::TempSystem system;
    system.write_file("ZARN/HUGE.DAT", "");
    std::error_code error;
    std::filesystem::resize_file(system.host("ZARN/HUGE.DAT"), 5ull << 30, error);
    if (error) GTEST_SKIP() << "no sparse file of 5 GiB here: " << error.message();

    DirectorySearch search;
    FoundEntry entry;
    ASSERT_EQ(search.first("C:\\ZARN\\HUGE.DAT", 0, entry), code::success);
    // 5 GiB is 0x140000000 and needs more than 32 bits. Dropping the upper bits would leave
    // 0x40000000, a believable 1 GiB, so the largest value stands in.
    EXPECT_EQ(entry.size, 0xFFFFFFFFu);
}

TEST(FindEntry, OneEntryForTwoHostSpellingsOfOneName) {
    testing::TempSystem system;
    system.make_directory("ZARN/DUP");
    // This spelling is made read-only to tell the two apart: it would be listed with 21, so the 20
    // expected below shows that the other file was chosen.
    system.write_file("ZARN/DUP/Dup.txt", "other spelling");
    ::chmod(system.host("ZARN/DUP/Dup.txt").c_str(), 0444);
    system.write_file("ZARN/DUP/DUP.TXT", "exact");
    // The spelling DOS shows is the one an open of that name finds.
    EXPECT_EQ(listing_of("C:\\ZARN\\DUP\\*.*", 0x27), "DUP.TXT:20");
}

struct PathCase {
    std::string pattern;
    std::string expected;
};

TEST(FindPaths, DirectoriesAreFoundWhateverTheirCase) {
    testing::TempSystem system;
    system.make_directory("ZARN/proj1/InpData");
    system.write_file("ZARN/proj1/InpData/site1.lfa", "1");
    system.write_file("ZARN/proj1/InpData/Site2.LFA", "2");
    system.write_file("ZARN/proj1/InpData/site3.lf", "3");
    system.write_file("ZARN/proj1/InpData/notes.txt", "4");
    const std::string sites = "SITE1.LFA:20 SITE2.LFA:20";
    // Most rows reach one directory in different ways: by case, blanks after a component, forward
    // or doubled slashes, ".." and paths without a root. The last kind works because C:\ZARN is
    // the current directory at the start.
    const std::vector<PathCase> cases = {
        {"c:\\zarn\\proj1\\inpdata\\*.LFA", sites},
        {"C:\\ZARN\\PROJ1\\INPDATA\\*.lfa", sites},
        {"C:\\ZARN\\PROJ1   \\InpData\\*.lfa", sites},
        {"C:/ZARN/proj1/InpData/*.lfa", sites},
        {"C:\\ZARN\\PROJ1\\\\INPDATA\\*.LFA", sites},
        {"PROJ1\\INPDATA\\*.LFA", sites},
        {"C:PROJ1\\INPDATA\\*.LFA", sites},
        {"C:\\ZARN\\PROJ1\\INPDATA\\..\\INPDATA\\*.LFA", sites},
        {"C:\\ZARN\\PROJ1\\INPDATA\\SITE1.LFA", "SITE1.LFA:20"},
        {"C:\\ZARN\\PROJ1\\INPDATA\\site?.*", sites + " SITE3.LF:20"},
        {"C:\\ZARN\\PROJ1\\*.*", ".:10 ..:10 INPDATA:10"},
        {"C:\\ZARN\\*.*", ".:10 ..:10 PROJ1:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pattern \"" + c.pattern + "\"");
        EXPECT_EQ(listing_of(c.pattern, 0x10), c.expected);
    }
}

TEST(FindPaths, PatternWithoutDirectorySearchesTheCurrentOne) {
    testing::TempSystem system;
    system.make_directory("ZARN/proj1/InpData");
    system.write_file("ZARN/proj1/InpData/site1.lfa", "1");
    system.write_file("ZARN/top.lfa", "0");
    EXPECT_EQ(listing_of("*.LFA", 0), "TOP.LFA:20");
    ASSERT_EQ(drives().change_directory("C:\\ZARN\\PROJ1\\INPDATA"), code::success);
    EXPECT_EQ(listing_of("*.LFA", 0), "SITE1.LFA:20");
    // A drive letter without a backslash also means the current directory of that drive, so it
    // follows the change just as the bare pattern does.
    EXPECT_EQ(listing_of("C:*.LFA", 0), "SITE1.LFA:20");
}

TEST(FindPaths, DriveRootHasNoDotEntries) {
    testing::TempSystem system;
    system.make_directory("A/SUB");
    system.write_file("A/DATA.TXT", "x");
    EXPECT_EQ(listing_of("A:\\*.*", 0x10), "DATA.TXT:20 SUB:10");
    EXPECT_EQ(listing_of("A:*.*", 0x10), "DATA.TXT:20 SUB:10");
    EXPECT_EQ(listing_of("A:\\SUB\\*.*", 0x10), ".:10 ..:10");
    // SUB holds nothing but its dot entries, and 0x27 lacks the directory bit 0x10 that they need.
    EXPECT_EQ(listing_of("A:\\SUB\\*.*", 0x27), "code 18");
}

struct CodeCase {
    std::string pattern;
    int expected = 0;
};

TEST(FindPaths, MissingOrUnusableDirectoriesGiveTheirCodes) {
    testing::TempSystem system;
    system.make_directory("ZARN/PROJ1");
    system.write_file("ZARN/PROJ1/notes.txt", "x");
    // A fault in the directory part gives path_not_found, be it a missing name, a file in a
    // directory's place, a wildcard or a character DOS does not allow. Once the directory is
    // found, a last part that is empty, impossible or without a match gives no_more_files.
    const std::vector<CodeCase> cases = {
        {"C:\\ZARN\\NOPE\\*.*", code::path_not_found},
        {"C:\\ZARN\\NOPE\\DEEPER\\*.*", code::path_not_found},
        {"C:\\ZARN\\PROJ1\\notes.txt\\*.*", code::path_not_found},
        {"C:\\ZARN\\PR*\\*.*", code::path_not_found},
        {"C:\\ZARN\\PROJ?\\notes.txt", code::path_not_found},
        {"C:\\*.*", code::path_not_found},  // only C:\ZARN is mounted on C
        {"D:\\*.*", code::path_not_found},
        {"1:\\*.*", code::path_not_found},
        {"C:\\ZARN\\A+B\\*.*", code::path_not_found},
        {"C:\\ZARN\\PROJ1\\*.XYZ", code::no_more_files},
        {"C:\\ZARN\\PROJ1\\", code::no_more_files},
        {"C:\\ZARN\\PROJ1\\A+B", code::no_more_files},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pattern \"" + c.pattern + "\"");
        DirectorySearch search;
        FoundEntry entry;
        EXPECT_EQ(search.first(c.pattern, 0x27, entry), c.expected);
        // After a failed first, next reports the end and does not repeat the code of the failure.
        EXPECT_EQ(search.next(entry), code::no_more_files);
    }
}

struct FaultCase {
    testing::HostOp op = testing::HostOp::list;
    int errno_value = 0;
    std::uint8_t mask = 0;
    int expected = 0;
};

// C:\ZARN is a mount's root, so finding its directory takes no host call
// through the seam and the failure falls on the search itself.
TEST(FindFaults, HostFailuresBecomeDosCodes) {
    testing::TempSystem system;
    system.write_file("ZARN/ONE.TXT", "1");
    // The mask decides which look-up meets a failing stat: with 0x27 it is that of ONE.TXT, with
    // 0x10 that of the directory. ENOENT depends on the place too: on the listing the directory is
    // gone, path_not_found, but on an entry only that entry is skipped, which here leaves none.
    const std::vector<FaultCase> cases = {
        {testing::HostOp::list, EACCES, 0x27, code::access_denied},
        {testing::HostOp::list, EIO, 0x27, code::drive_not_ready},
        {testing::HostOp::list, ENOENT, 0x27, code::path_not_found},
        {testing::HostOp::stat, EIO, 0x27, code::drive_not_ready},
        // The entry went away between the listing and its look-up.
        {testing::HostOp::stat, ENOENT, 0x27, code::no_more_files},
        // The directory's own look-up, for its "." and "..".
        {testing::HostOp::stat, EACCES, 0x10, code::access_denied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("errno " + std::to_string(c.errno_value) + ", mask " + std::to_string(c.mask));
        // A new object in each round keeps one row's fault from reaching the next. It has to be
        // declared before the guard that installs it, so that it outlives the guard.
        testing::FaultyHostIo faulty;
        faulty.fail(c.op, c.errno_value);
        const platform::ScopedHostIo installed(faulty);
        DirectorySearch search;
        FoundEntry entry;
        EXPECT_EQ(search.first("C:\\ZARN\\*.*", c.mask, entry), c.expected);
        EXPECT_EQ(search.next(entry), code::no_more_files);
    }
}

}  // namespace
}  // namespace zarn::dos
