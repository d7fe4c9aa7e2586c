// The directory picker over files of a temporary installation, driven by key
// scripts through the headless presenter.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"
#include "platform/video.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/directory_picker.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {
namespace {

using testing::HeadlessScreen;
using testing::TempSystem;
namespace key = platform::key;

// The screen as one key wait found it.
struct Snapshot {
    // Row by row from the top left, in the order take_snapshot pushes them; cell() relies on that
    // order.
    std::vector<bios::Cell> cells;

    // Columns and rows count from 1 here, but the returned string counts from 0: column 21 of the
    // screen is index 20 of the text. The tests below use such shifted indexes throughout.
    std::string row(int row) const {
        std::string text;
        for (int column = 1; column <= bios::screen_columns; ++column) {
            text += static_cast<char>(cell(column, row).character);
        }
        return text;
    }
    int attribute(int column, int row) const { return cell(column, row).attribute; }
    // With 80 columns, column 24 of row 10 is cell 9 * 80 + 23 = 743. There is no range check, so
    // the snapshot must be filled and the position on the screen.
    const bios::Cell& cell(int column, int row) const {
        return cells[static_cast<std::size_t>((row - 1) * bios::screen_columns + column - 1)];
    }
};

Snapshot take_snapshot() {
    Snapshot snapshot;
    for (int row = 0; row < bios::screen_rows; ++row) {
        for (int column = 0; column < bios::screen_columns; ++column) {
            // read_cell takes the row first and counts from 0, the reverse of the Snapshot methods
            // on both points.
            snapshot.cells.push_back(bios::read_cell(row, column));
        }
    }
    return snapshot;
}

// The picker's window: columns 21 to 60; entries from column 24 (after the
// frame, the mark column and the bar's left end).
constexpr int entry_column = 24;

// The names the entries of the first key wait show, top to bottom.
std::vector<std::string> names_shown(const Snapshot& snapshot, int first_row, int rows) {
    std::vector<std::string> names;
    for (int row = first_row; row < first_row + rows; ++row) {
        // Twelve characters hold the longest DOS name, eight plus dot plus three. Blank rows below
        // the last entry strip to nothing and are skipped, so the result holds just the entries.
        const std::string name = STRIP('R', ' ', snapshot.row(row).substr(entry_column - 1, 12));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// The mixed case matters: the picker gives the directory back as the mask spelled it, and only the
// name after it comes in capitals.
constexpr const char* input_directory = "C:\\ZARN\\PROJ1\\InpData\\";

// Keys typed over a mask, and what the picker gave back.
struct PickCase {
    const char* script;
    const char* mask;
    std::string chosen;
    int code;
};

// Each test runs the picker over the same small tree. DTTT and RTTT are globals that the picker
// reads, so SetUp and TearDown put them back to defaults and a test changes only what it is about.
// The idle hook records the screen at every key wait, which makes the number of snapshots equal to
// the number of waits.
class DirectoryPicker : public ::testing::Test {
protected:
    void SetUp() override {
        // As the merge program's file picker sets it.
        DTTT = DirectorySettings{};
        DTTT.TOPY = 8;
        DTTT.ROWS = 8;
        DTTT.ALLOWESC = true;
        DTTT.INITSORT = directory_sort::extension;
        DTTT.ALLOWCD = false;
        DTTT.ALLOWINPUT = false;

        // The host spells names in any case; two are no DOS names at all.
        add("ZARN/proj1/InpData/Site1.lfa", 123, 1994, 3, 15);
        add("ZARN/proj1/InpData/site2.LFA", 4567, 1995, 6, 1);
        add("ZARN/proj1/InpData/ALPHA.LFA", 10, 1993, 1, 2);
        add("ZARN/proj1/InpData/beta.lfa", 1, 1996, 12, 31);
        add("ZARN/proj1/InpData/Notes.txt", 7, 1994, 3, 15);
        // This name is too long and the next holds a blank, so neither may be listed. If they
        // were, two <Down> keys would reach LONGFILENAME instead of SITE1, and <End> would reach
        // TWO WORDS instead of SITE2.
        add("ZARN/proj1/InpData/longfilename.lfa", 7, 1994, 3, 15);
        add("ZARN/proj1/InpData/two words.lfa", 7, 1994, 3, 15);
        // A file below a subdirectory gives the tests OLD to enter; it must not show in the list
        // of InpData itself.
        add("ZARN/proj1/InpData/Old/x.lfa", 7, 1994, 3, 15);
        add("ZARN/proj1/top.lfa", 7, 1994, 3, 15);
        system.make_directory("ZARN/proj1/Empty");
        ASSIGN_IDLE_HOOK([this] { snapshots.push_back(take_snapshot()); });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        ASSIGN_IDLE_HOOK({});
        DTTT = DirectorySettings{};
        RTTT = ReadSettings{};
    }

    // A file of `size` bytes, last written at noon of the day given.
    void add(const std::string& relative, std::size_t size, int year, int month, int day) {
        // The path needs at least one slash; what stands before the last one is created as the
        // directory.
        const auto slash = relative.rfind('/');
        system.make_directory(relative.substr(0, slash));
        // The file is written before its time is set, since writing would stamp it with the
        // present.
        system.write_file(relative, std::string(size, 'x'));
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = 12;
        // Lets mktime work out whether summer time held on that day. Noon also keeps the date
        // clear of midnight if the hour should shift.
        local.tm_isdst = -1;
        const std::time_t when = std::mktime(&local);
        const timespec times[2] = {{when, 0}, {when, 0}};
        // A failed ASSERT returns from this helper only; the test itself goes on, marked as
        // failed.
        ASSERT_EQ(::utimensat(AT_FDCWD, system.host(relative).c_str(), times, 0), 0);
    }

    // Runs the picker once over a fresh screen that will type `script`. The snapshots of an
    // earlier run are dropped first, so afterwards index 0 is the first key wait of this run.
    std::string pick(const std::string& script, std::string_view mask, int& code) {
        snapshots.clear();
        screen.emplace(system, script);
        // No expected code is -1, so a picker that left the code unset would be noticed.
        code = -1;
        return DISPLAY_DIRECTORY(mask, code);
    }

    // The snapshots and the screen of the last case stay behind, and some tests go on to examine
    // them; adding a case at the end of such a table changes what they see.
    void expect_picks(const std::vector<PickCase>& cases) {
        for (const PickCase& c : cases) {
            SCOPED_TRACE(std::string(c.mask) + " " + c.script);
            int code = -1;
            EXPECT_EQ(pick(c.script, c.mask, code), c.chosen);
            EXPECT_EQ(code, c.code);
        }
    }

    // Declared before the screen, which is built on it, so that it is destroyed after the screen.
    TempSystem system;
    std::optional<HeadlessScreen> screen;
    std::vector<Snapshot> snapshots;
};

// A letter moves to the next name that starts with it, so "s" finds SITE1 and "ss" SITE2. <PgDn>
// stops at the last of the four entries. With ALLOWINPUT off <Ins> does nothing, and the right
// button leaves with code 1 just as <Esc> does.
TEST_F(DirectoryPicker, KeysChooseAFileOrLeave) {
    const std::string in = input_directory;
    const char* mask = "C:\\ZARN\\PROJ1\\InpData\\*.lfa";
    // Sorted by extension, then name: ALPHA, BETA, SITE1, SITE2.
    expect_picks({
        {"<Enter>", mask, in + "ALPHA.LFA", 0},
        {"<Down><Down><Enter>", mask, in + "SITE1.LFA", 0},
        {"<End><Enter>", mask, in + "SITE2.LFA", 0},
        {"<End><Home><Enter>", mask, in + "ALPHA.LFA", 0},
        {"<PgDn><Enter>", mask, in + "SITE2.LFA", 0},
        {"s<Enter>", mask, in + "SITE1.LFA", 0},
        {"ss<Enter>", mask, in + "SITE2.LFA", 0},
        {"<MouseDown><Enter>", mask, in + "BETA.LFA", 0},
        {"<Down><Mouse1>", mask, in + "BETA.LFA", 0},
        {"<Ins><Enter>", mask, in + "ALPHA.LFA", 0},
        {"<Down><Esc>", mask, "", 1},
        {"<Mouse2>", mask, "", 1},
    });
}

// The directory part comes back character for character, with its blanks, case and slashes, since
// the caller may compare or store it. Without a name part <End> reaches NOTES.TXT, because TXT
// sorts after LFA.
TEST_F(DirectoryPicker, TheResultKeepsTheMasksDirectoryAsGiven) {
    expect_picks({
        // The merge program's mask holds the project directory blank-filled.
        {"<Down><Enter>", "C:\\ZARN\\PROJ1   \\InpData\\*.lfa",
         "C:\\ZARN\\PROJ1   \\InpData\\BETA.LFA", 0},
        {"<Enter>", "c:\\zarn\\proj1\\inpdata\\*.LFA", "c:\\zarn\\proj1\\inpdata\\ALPHA.LFA", 0},
        {"<Enter>", "C:/ZARN/PROJ1/InpData/*.txt", "C:/ZARN/PROJ1/InpData/NOTES.TXT", 0},
        // Relative to the current directory, C:\ZARN.
        {"<Enter>", "PROJ1\\*.lfa", "PROJ1\\TOP.LFA", 0},
        // No name part: every file.
        {"<End><Enter>", "C:\\ZARN\\PROJ1\\InpData\\", "C:\\ZARN\\PROJ1\\InpData\\NOTES.TXT", 0},
    });
}

TEST_F(DirectoryPicker, DrawsItsWindowAndRestoresTheScreenBeneath) {
    // Distinct colours let each part of the window be told apart by its attribute, which is
    // background * 16 + foreground: the frame is 1 * 16 + 10 = 0x1A, the bar 3 * 16 + 0 = 0x30.
    DTTT.BOXFCOL = 10;
    DTTT.BOXBCOL = 1;
    DTTT.CAPFCOL = 14;
    DTTT.NORFCOL = 15;
    DTTT.BACCOL = 1;
    DTTT.HIFCOL = 0;
    DTTT.HIBCOL = 3;
    // Set up by hand instead of through pick(), which would replace the screen and lose the
    // pattern drawn on it here.
    screen.emplace(system, "<Down><Enter>");
    for (int row = 1; row <= 25; ++row) WRITEAT(1, row, 14, 4, std::string(80, '#'));
    ONCURSOR();
    int code = -1;
    EXPECT_EQ(DISPLAY_DIRECTORY("C:\\ZARN\\PROJ1   \\InpData\\*.lfa", code),
              "C:\\ZARN\\PROJ1   \\InpData\\BETA.LFA");
    EXPECT_EQ(code, 0);

    // One wait for <Down> and one for <Enter>; the indexes used below depend on it.
    ASSERT_EQ(snapshots.size(), 2U);
    const Snapshot& shown = snapshots[0];
    // The frame from column 21, row 8 to column 60, row 17, the directory on its top edge.
    const std::string caption = " C:\\ZARN\\PROJ1\\INPDATA\\*.LFA ";
    // 42 characters from column 20 take in one # on either side, which shows that the window does
    // not spill over. The caption is 29 long, so 38 - 29 - 1 = 8 line characters follow it. The
    // blanks after PROJ1 are gone from it, though the result keeps them.
    EXPECT_EQ(shown.row(8).substr(19, 42),
              "#\xDA\xC4" + caption + std::string(38 - caption.size() - 1, '\xC4') + "\xBF#");
    EXPECT_EQ(shown.row(17).substr(19, 42), "#\xC0" + std::string(38, '\xC4') + "\xD9#");
    // The literal is split after \x10 because the A of ALPHA is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(shown.row(9).substr(20, 40),
              "\xB3 \x10"
              "ALPHA.LFA           10  01-02-1993\x11 \xB3");
    EXPECT_EQ(shown.row(10).substr(20, 40), "\xB3  BETA.LFA             1  12-31-1996  \xB3");
    EXPECT_EQ(shown.row(11).substr(23, 34), "SITE1.LFA          123  03-15-1994");
    EXPECT_EQ(shown.row(12).substr(23, 34), "SITE2.LFA         4567  06-01-1995");
    // Row 16 is the last of the eight entry rows 9 to 16; rows without an entry are blanked, not
    // left showing the pattern.
    EXPECT_EQ(shown.row(16).substr(20, 40), "\xB3" + std::string(38, ' ') + "\xB3");

    EXPECT_EQ(shown.attribute(21, 8), 0x1A);   // frame
    EXPECT_EQ(shown.attribute(23, 8), 0x1E);   // caption
    EXPECT_EQ(shown.attribute(22, 9), 0x1F);   // mark column
    EXPECT_EQ(shown.attribute(23, 9), 0x30);   // the bar, from its left end ...
    EXPECT_EQ(shown.attribute(58, 9), 0x30);   // ... to its right end
    EXPECT_EQ(shown.attribute(24, 10), 0x1F);  // another entry
    EXPECT_EQ(shown.attribute(40, 16), 0x1F);  // an empty row
    EXPECT_EQ(shown.attribute(20, 9), 0x4E);   // beside the window

    // The second wait shows the bar on BETA; no wait shows the cursor.
    EXPECT_EQ(snapshots[1].attribute(24, 10), 0x30);
    EXPECT_EQ(snapshots[1].attribute(24, 9), 0x1F);
    EXPECT_EQ(screen->transcript().find("cursor:"), std::string::npos);

    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(screen->row_text(row), std::string(80, '#'));
        EXPECT_EQ(screen->attribute_at(40, row), 0x4E);
    }
    // ONCURSOR switched it on before the call, so the picker has to switch it back on after hiding
    // it.
    EXPECT_TRUE(bios::video().cursor_visible());
}

TEST_F(DirectoryPicker, SortsAsInitsortSays) {
    // DirectorySearch order compares whole names ("A-1.DAT" before "A.TXT");
    // by name compares the name part first ("A" before "A-1").
    add("ZARN/proj1/Sort/a.txt", 5, 1995, 5, 5);
    add("ZARN/proj1/Sort/B.DAT", 50, 1993, 3, 3);
    add("ZARN/proj1/Sort/c.lfa", 10, 1994, 4, 4);
    add("ZARN/proj1/Sort/a-1.dat", 20, 1992, 2, 2);
    add("ZARN/proj1/Sort/Sub/inside.dat", 1, 1992, 2, 2);
    struct Case {
        int sort;
        std::vector<std::string> names;
    };
    // Parent and subdirectory come first whatever the order. Dates run from the newest and sizes
    // from the largest: 50, 20, 10, 5 bytes. The unknown value 9 gives the same list as no
    // sorting.
    const Case cases[] = {
        {directory_sort::none, {"..", "SUB", "A-1.DAT", "A.TXT", "B.DAT", "C.LFA"}},
        {directory_sort::name, {"..", "SUB", "A.TXT", "A-1.DAT", "B.DAT", "C.LFA"}},
        {directory_sort::extension, {"..", "SUB", "A-1.DAT", "B.DAT", "C.LFA", "A.TXT"}},
        {directory_sort::date, {"..", "SUB", "A.TXT", "C.LFA", "B.DAT", "A-1.DAT"}},
        {directory_sort::size, {"..", "SUB", "B.DAT", "A-1.DAT", "C.LFA", "A.TXT"}},
        {9, {"..", "SUB", "A-1.DAT", "A.TXT", "B.DAT", "C.LFA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        DTTT.INITSORT = c.sort;
        // Directories are listed only with this on.
        DTTT.ALLOWCD = true;
        int code = -1;
        pick("<Esc>", "C:\\ZARN\\PROJ1\\Sort\\*.*", code);
        EXPECT_EQ(code, 1);
        ASSERT_FALSE(snapshots.empty());
        EXPECT_EQ(names_shown(snapshots[0], 9, 8), c.names);
    }
}

// After a change of directory the bar starts at the top again: back from OLD it stands on "..", so
// two <Down> keys reach ALPHA. Entering a directory also drops the blanks after PROJ1 from the
// result, while a pick without any change keeps them.
TEST_F(DirectoryPicker, WithChangingDirectoriesEnterGoesIntoThem) {
    DTTT.ALLOWCD = true;
    const char* mask = "C:\\ZARN\\PROJ1\\InpData\\*.lfa";
    // InpData lists "..", OLD, then its four files.
    expect_picks({
        {"<Down><Enter><Down><Enter>", mask, "C:\\ZARN\\PROJ1\\InpData\\OLD\\X.LFA", 0},
        {"<Down><Enter><Enter><Down><Down><Enter>", mask, "C:\\ZARN\\PROJ1\\InpData\\ALPHA.LFA", 0},
        {"<Enter><End><Enter>", mask, "C:\\ZARN\\PROJ1\\TOP.LFA", 0},
        {"<Down><Down><Enter>", "C:\\ZARN\\PROJ1   \\InpData\\*.lfa",
         "C:\\ZARN\\PROJ1   \\InpData\\ALPHA.LFA", 0},
        {"<Down><Enter><Down><Enter>", "C:\\ZARN\\PROJ1   \\InpData\\*.lfa",
         "C:\\ZARN\\PROJ1\\InpData\\OLD\\X.LFA", 0},
        {"<Down><Enter><Esc>", mask, "", 1},
    });
    // These belong to the last case, whose waits are for <Down>, <Enter> and <Esc>; the third is
    // the first one inside OLD.
    ASSERT_EQ(snapshots.size(), 3U);
    EXPECT_NE(snapshots[0].row(10).find("OLD              <DIR>  "), std::string::npos);
    // Inside OLD the caption names it.
    EXPECT_NE(snapshots[2].row(8).find(" C:\\ZARN\\PROJ1\\INPDATA\\OLD\\*.LFA "),
              std::string::npos);
}

TEST_F(DirectoryPicker, ARootHasNoWayUp) {
    DTTT.ALLOWCD = true;
    system.write_file("A/disk.dat", "x");
    int code = -1;
    // With ".." in the list <Enter> would go up instead of picking the file, so the result proves
    // that it is absent.
    EXPECT_EQ(pick("<Enter>", "A:\\*.*", code), "A:\\DISK.DAT");
    EXPECT_EQ(code, 0);
}

// Keys that would move the bar are ignored while the list is empty. InpData does hold OLD, but
// with ALLOWCD off a subdirectory does not count as something to pick.
TEST_F(DirectoryPicker, NothingToPickShowsAMessageAndEscLeaves) {
    expect_picks({
        {"<Esc>", "C:\\ZARN\\PROJ1\\Empty\\*.OKU", "", 1},
        {"<Down>x<Mouse2>", "C:\\ZARN\\PROJ1\\Empty\\*.OKU", "", 1},
        {"<Enter>", "C:\\ZARN\\PROJ1\\Empty\\*.OKU", "", 18},
        {"<Esc>", "C:\\ZARN\\PROJ1\\InpData\\*.oku", "", 1},
    });
    ASSERT_EQ(snapshots.size(), 1U);
    EXPECT_EQ(snapshots[0].row(9).substr(entry_column - 1, 20), "No files match *.OKU");

    // Without Esc, Enter still leaves a list that offers nothing.
    DTTT.ALLOWESC = false;
    int code = -1;
    EXPECT_EQ(pick("<Esc><Mouse2><Enter>", "C:\\ZARN\\PROJ1\\Empty\\*.OKU", code), "");
    EXPECT_EQ(code, directory_result::nothing_to_pick);
}

// A file standing where a directory should be, a drive that is not there and a wildcard in the
// directory part all count as a missing directory. Only a drive that is no letter has its own
// code.
TEST_F(DirectoryPicker, ADirectoryThatCannotBeListedIsReportedWithItsCode) {
    struct Case {
        const char* mask;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"C:\\ZARN\\PROJ9\\InpData\\*.OKU", 3, "Directory not found."},
        {"C:\\ZARN\\PROJ1\\top.lfa\\*.OKU", 3, "Directory not found."},
        {"Q:\\DATA\\*.OKU", 3, "Directory not found."},
        {"C:\\ZARN\\*\\*.OKU", 3, "Directory not found."},
        {"1:\\*.OKU", 15, "Invalid drive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        int code = -1;
        EXPECT_EQ(pick("<Enter>", c.mask, code), "");
        EXPECT_EQ(code, c.code);
        // A single wait: any key closes the message.
        ASSERT_EQ(snapshots.size(), 1U);
        EXPECT_EQ(snapshots[0].row(9).substr(entry_column - 1, std::string(c.message).size()),
                  c.message);
        EXPECT_NE(snapshots[0].row(17).find(" Press any key "), std::string::npos);
    }
}

TEST_F(DirectoryPicker, WithInputTheUserMayTypeAName) {
    DTTT.ALLOWINPUT = true;
    // With digits alone allowed, none of the names below could be typed, so the picker must read
    // with settings of its own and then put these back.
    RTTT.ENDKEYS = {key::f10};  // the caller's own reads end differently
    RTTT.ALLOWED = "0123456789";
    const std::string in = input_directory;
    const char* mask = "C:\\ZARN\\PROJ1\\InpData\\*.lfa";
    // A typed name need not exist, and blanks before it are dropped. A typed mask lists the
    // directory anew. A name that DOS would not take is refused and the list stays, while <Esc> or
    // an empty entry returns to the bar where it stood.
    expect_picks({
        {"<Ins>new.dat<Enter>", mask, in + "NEW.DAT", 0},
        {"<Ins>  site1.lfa<Enter>", mask, in + "SITE1.LFA", 0},
        {"<Ins>*.txt<Enter><Enter>", mask, in + "NOTES.TXT", 0},
        {"<Ins>*.oku<Enter><Esc>", mask, "", 1},
        {"<Ins>bad name<Enter><Down><Enter>", mask, in + "BETA.LFA", 0},
        {"<Ins>toolongname.dat<Enter><Enter>", mask, in + "ALPHA.LFA", 0},
        {"<Down><Ins>abc<Esc><Enter>", mask, in + "BETA.LFA", 0},
        {"<Down><Ins><Enter><Enter>", mask, in + "BETA.LFA", 0},
    });
    EXPECT_EQ(RTTT.ENDKEYS, std::vector<int>{key::f10});
    EXPECT_EQ(RTTT.ALLOWED, "0123456789");

    int code = -1;
    pick("<Ins>bad name<Enter><Esc>", mask, code);
    EXPECT_NE(screen->transcript().find("*** beep"), std::string::npos);
    ASSERT_FALSE(snapshots.empty());
    EXPECT_NE(snapshots[0].row(17).find(" Ins- Type a name "), std::string::npos);
    EXPECT_NE(screen->transcript().find("File name: "), std::string::npos);
}

TEST_F(DirectoryPicker, WithoutEscOnlyAChoiceLeaves) {
    DTTT.ALLOWESC = false;
    int code = -1;
    EXPECT_EQ(pick("<Esc><Mouse2><Enter>", "C:\\ZARN\\PROJ1\\InpData\\*.lfa", code),
              std::string(input_directory) + "ALPHA.LFA");
    EXPECT_EQ(code, 0);
}

// The frame runs from row 5 to row 18, which leaves twelve rows for entries.
TEST_F(DirectoryPicker, TheDefaultsPlaceTheWindowFromRowFive) {
    // The shell's pickers switch off only changing directories and typing.
    DTTT = DirectorySettings{};
    DTTT.ALLOWCD = false;
    DTTT.ALLOWINPUT = false;
    add("ZARN/proj1/InpData/Trip.oku", 3, 1994, 3, 15);
    int code = -1;
    EXPECT_EQ(pick("<Enter>", "C:\\ZARN\\PROJ1\\InpData\\*.OKU", code),
              std::string(input_directory) + "TRIP.OKU");
    EXPECT_EQ(code, 0);
    ASSERT_EQ(snapshots.size(), 1U);
    EXPECT_EQ(snapshots[0].row(5)[20], '\xDA');
    EXPECT_EQ(snapshots[0].row(18)[20], '\xC0');
    EXPECT_EQ(snapshots[0].row(6).substr(entry_column - 1, 8), "TRIP.OKU");
}

TEST_F(DirectoryPicker, SettingsOffTheScreenAreHeldOnIt) {
    struct Case {
        int top;
        int rows;
        int frame_top;
        int frame_bottom;
    };
    // A top row of 0 becomes 1. From row 20 only four of the twelve rows fit above the bottom edge
    // at 25. Row 99 with -3 rows becomes the smallest window, one entry between rows 23 and 25,
    // and 99 rows shrink to 23.
    const Case cases[] = {{0, 8, 1, 10}, {20, 12, 20, 25}, {99, -3, 23, 25}, {1, 99, 1, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.rows));
        DTTT.TOPY = c.top;
        DTTT.ROWS = c.rows;
        int code = -1;
        // <End> must reach SITE2 even where the window has a single entry row and the list has to
        // scroll.
        EXPECT_EQ(pick("<End><Enter>", "C:\\ZARN\\PROJ1\\InpData\\*.lfa", code),
                  std::string(input_directory) + "SITE2.LFA");
        ASSERT_EQ(snapshots.size(), 2U);
        EXPECT_EQ(snapshots[0].row(c.frame_top)[20], '\xDA');
        EXPECT_EQ(snapshots[0].row(c.frame_bottom)[20], '\xC0');
    }
}

}  // namespace
}  // namespace zarn::toolkit
