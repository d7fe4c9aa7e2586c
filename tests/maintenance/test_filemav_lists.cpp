// The transfer screen's file lists: reading a directory, the window and the
// cursor keys, the letter search and the sort, drawn on the headless
// presenter.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "maintenance/filemav_lists.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/headless_screen.h"
#include "tests/support/text_count.h"
#include "toolkit/screen.h"

namespace zarn::testing {
namespace {

using maintenance::filemav::DIRLIST;
using maintenance::filemav::MENULIST;

constexpr int normal = 0x07;       // light grey on black
constexpr int highlighted = 0x70;  // black on light grey

// "F001.DAT" ... in the input directory.
void make_files(const TempSystem& system, int count) {
    // The number is padded to three digits so that name order is number order: with nothing else
    // in the folder, item 7 of the sorted list is F007.DAT and item 100 is F100.DAT. The tests
    // below work out expected names from positions on this basis.
    for (int number = 1; number <= count; ++number) {
        char name[16] = {};
        std::snprintf(name, sizeof name, "F%03d.DAT", number);
        system.write_file(std::string(input_dir) + "/" + name, name);
    }
}

class FileList : public MaintenanceTest {
protected:
    // The list of the input directory, read.
    DIRLIST read_list() {
        // The directory is read here, once, so a test has to create its files before it calls
        // this. The list comes back with its first item current.
        DIRLIST list(0, 1);
        list.GETCURRENTDIR();
        return list;
    }
    // The name shown on list row `row` of the left pane (blank-filled).
    std::string row_name(const HeadlessScreen& screen, int row) const {
        // List row 1 is screen row 5. The name starts at offset 9 of the row's text, which is
        // column 10 for attribute_at, and 12 characters are the longest 8.3 name, dot included.
        return screen.row_text(row + 4).substr(9, 12);
    }
};

TEST_F(FileList, ReadsTheInputDirectorySorted) {
    for (const char* name : {"ZA.TXT", "ABC.DAY", "Z1.TXT", "AB.DAY", "notes.txt"}) {
        system_.write_file(std::string(input_dir) + "/" + name, name);
    }
    // Neither the subdirectory nor the host name that does not fit 8.3 may be counted.
    system_.make_directory(std::string(input_dir) + "/SUBDIR");
    system_.write_file(std::string(input_dir) + "/a-long-host-name.txt", "not a DOS name");
    // What a cut-off copy left under the suite's temporary names is never
    // listed, in either case; a name that only looks like one is.
    system_.write_file(std::string(input_dir) + "/~Z1A2B3C.TMP", "half a copy");
    system_.write_file(std::string(input_dir) + "/~z00ffee.tmp", "half a copy");
    // The six characters after ~Z decide: 1A2B3C and 00ffee are all hexadecimal digits, whereas
    // NOTHEX is not, so this file stays in the list.
    system_.write_file(std::string(input_dir) + "/~ZNOTHEX.TMP", "the user's own");
    HeadlessScreen screen(system_, "");
    DIRLIST list = read_list();
    EXPECT_EQ(list.CURRENTPATH, "PROJ1\\InpData\\");
    EXPECT_EQ(list.DRIVE, 0);
    // Five ordinary names and ~ZNOTHEX.TMP make six.
    ASSERT_EQ(list.NITEMS, 6);
    EXPECT_EQ(list.NDISP, 6);
    std::vector<std::string> names;
    // item() counts from 1, so the last valid number is NITEMS itself.
    for (std::int16_t number = 1; number <= list.NITEMS; ++number) {
        names.push_back(list.item(number).NAME);
    }
    // Names are ordered by character code: the dot sorts before C, which puts AB.DAY ahead of
    // ABC.DAY, 1 sorts before A, and the tilde comes after every letter.
    EXPECT_EQ(names,
              (std::vector<std::string>{"AB.DAY", "ABC.DAY", "NOTES.TXT", "Z1.TXT", "ZA.TXT",
                                        "~ZNOTHEX.TMP"}));
    EXPECT_EQ(list.GETCURRENTFILE(), "PROJ1\\InpData\\AB.DAY");
    // The result is the item's number from 1, with 0 for a name not in the list. The comparison is
    // exact, so the lower-case spelling is not found although the host file is spelled that way.
    EXPECT_EQ(list.SEARCHNAME("NOTES.TXT"), 3);
    EXPECT_EQ(list.SEARCHNAME("notes.txt"), 0);
}

// The rows as drawn: the highlighted item, the others, blanks below the last.
TEST_F(FileList, DrawsItsRowsInTheListsColumn) {
    make_files(system_, 3);
    HeadlessScreen screen(system_, "");
    DIRLIST list = read_list();
    list.UPDATE();
    list.HILT();
    // A row is 17 columns wide, 12 for the name and 5 blanks, and the highlight has to cover all
    // of it, from column 10 to column 26.
    EXPECT_EQ(screen.row_text(5).substr(9, 17), "F001.DAT         ");
    EXPECT_EQ(screen.attribute_at(10, 5), highlighted);
    EXPECT_EQ(screen.attribute_at(26, 5), highlighted);
    EXPECT_EQ(screen.row_text(6).substr(9, 17), "F002.DAT         ");
    EXPECT_EQ(screen.attribute_at(10, 6), normal);
    // Screen row 8 is list row 4, the first one past the three files.
    EXPECT_EQ(screen.row_text(8).substr(9, 17), std::string(17, ' '));
    EXPECT_EQ(screen.row_text(5).substr(45, 17), std::string(17, ' '));

    // The right pane starts 36 columns further on, at offset 45. Its path is set by hand before
    // the read, here without a closing backslash, and UPDATE is not called, so the first row has
    // to appear from the read and HILT alone.
    MENULIST right(0, 1);
    right.CURRENTPATH = "PROJ1\\InpData";
    right.GETCURRENTDIR();
    right.HILT();
    EXPECT_EQ(screen.row_text(5).substr(45, 17), "F001.DAT         ");
    EXPECT_EQ(screen.attribute_at(46, 5), highlighted);
    // Drawing in the highlight colours must not leave them set for whatever is written next.
    EXPECT_EQ(toolkit::text_attribute(), normal);
}

TEST_F(FileList, AnEmptyDirectoryShowsThePlaceholder) {
    HeadlessScreen screen(system_, "");
    DIRLIST list = read_list();
    // The placeholder is shown on row 1 but is not an item, so both counts stay 0.
    EXPECT_EQ(list.NITEMS, 0);
    EXPECT_EQ(list.NDISP, 0);
    list.UPDATE();
    list.HILT();
    EXPECT_EQ(row_name(screen, 1), "No data file");
    EXPECT_EQ(screen.attribute_at(10, 5), highlighted);
    for (int row = 2; row <= 15; ++row) EXPECT_EQ(row_name(screen, row), std::string(12, ' '));
    const std::size_t earlier = screen.transcript().size();
    // With no items, each of these four calls has to beep once and leave the window where it was.
    list.GODOWN();
    list.GOUP();
    list.SEARCHMOVE('N');
    list.LAST();
    EXPECT_EQ(beeps_in(screen.transcript().substr(earlier)), 4);
    EXPECT_EQ(list.Y, 1);
    EXPECT_EQ(list.TOPOFFSET, 0);
    EXPECT_EQ(row_name(screen, 1), "No data file");
    // The placeholder is returned like a file name, so the path does not tell that the list is
    // empty; NITEMS does.
    EXPECT_EQ(list.GETCURRENTFILE(), "PROJ1\\InpData\\No data file");
}

// The cursor keys on lists of 15, 16, 40 and 120 files.
TEST_F(FileList, TheWindowFollowsTheCursorKeys) {
    enum class Key { up, down, page_up, page_down, home, end };
    const struct {
        const char* name;
        int files;
        // The current item is top + y, where top is the number of items above the window and y
        // runs from 1 to 15. Top 85 with y 15 is item 100.
        std::int16_t top, y;  // the window before the keys
        std::vector<Key> keys;
        // The largest top is the item count less 15: 1 for 16 files, 25 for 40, and 85 for 120, of
        // which only 100 are read. Page keys keep y and stop at these limits without a beep. PgUp
        // goes back 14 rows, from 20 to 6, but from 15 it goes to 0, not 1.
        std::int16_t want_top, want_y;
        int beeps;
    } cases[] = {
        {"15: Down on the last row beeps", 15, 0, 15, {Key::down}, 0, 15, 1},
        {"15: PgDn changes nothing", 15, 0, 3, {Key::page_down}, 0, 3, 0},
        {"15: End", 15, 0, 1, {Key::end}, 0, 15, 0},
        {"16: Down on row 15 scrolls by one", 16, 0, 15, {Key::down}, 1, 15, 0},
        {"16: PgDn to the last page", 16, 0, 4, {Key::page_down}, 1, 4, 0},
        {"16: Down at the end beeps", 16, 1, 15, {Key::down}, 1, 15, 1},
        {"40: PgUp from 15 goes to the top", 40, 15, 2, {Key::page_up}, 0, 2, 0},
        {"40: PgUp from 20 goes to 6", 40, 20, 2, {Key::page_up}, 6, 2, 0},
        {"40: PgDn twice and a cap", 40, 0, 1, {Key::page_down, Key::page_down}, 25, 1, 0},
        {"40: End then Home", 40, 0, 5, {Key::end, Key::home}, 0, 1, 0},
        {"40: Up on row 1 scrolls back", 40, 3, 1, {Key::up}, 2, 1, 0},
        {"40: Up at the top beeps", 40, 0, 1, {Key::up}, 0, 1, 1},
        {"120: End shows the hundredth", 120, 0, 1, {Key::end}, 85, 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied first so that the item count is the case's own.
        rewrite_folder(input_dir, {});
        make_files(system_, c.files);
        HeadlessScreen screen(system_, "");
        DIRLIST list = read_list();
        // The window is placed directly, without drawing it, so what the rows show at the end is
        // the work of the key methods.
        list.TOPOFFSET = c.top;
        list.Y = c.y;
        const std::size_t earlier = screen.transcript().size();
        for (const Key key : c.keys) {
            switch (key) {
                case Key::up:
                    list.GOUP();
                    break;
                case Key::down:
                    list.GODOWN();
                    break;
                case Key::page_up:
                    list.PAGEUP();
                    break;
                case Key::page_down:
                    list.PAGEDOWN();
                    break;
                case Key::home:
                    list.FIRST();
                    break;
                case Key::end:
                    list.LAST();
                    break;
            }
        }
        EXPECT_EQ(list.TOPOFFSET, c.want_top);
        EXPECT_EQ(list.Y, c.want_y);
        EXPECT_EQ(beeps_in(screen.transcript().substr(earlier)), c.beeps);
        // The current item is drawn highlighted on its row.
        char current[16] = {};
        // Y was set without a redraw, so the row checked here must have been drawn by the key
        // method, even in the cases where it only beeped or changed nothing.
        std::snprintf(current, sizeof current, "F%03d.DAT", c.want_top + c.want_y);
        EXPECT_EQ(row_name(screen, c.want_y), std::string(current) + "    ");
        EXPECT_EQ(screen.attribute_at(10, c.want_y + 4), highlighted);
    }
}

TEST_F(FileList, AtMostAHundredNamesAreRead) {
    make_files(system_, 120);
    HeadlessScreen screen(system_, "");
    DIRLIST list = read_list();
    // Item 100 is F100.DAT and F101.DAT is missing, so the names kept are the first hundred in
    // name order, whatever order the host returns them in.
    EXPECT_EQ(list.NITEMS, 100);
    EXPECT_EQ(list.NDISP, 15);
    EXPECT_EQ(list.item(100).NAME, "F100.DAT");
    EXPECT_EQ(list.SEARCHNAME("F101.DAT"), 0);
}

// The letter search starts after the current item and comes round again.
TEST_F(FileList, ALetterFindsTheNextNameThatStartsWithIt) {
    for (const char* name : {"ALPHA", "BETA", "BRAVO", "CHARLIE"}) {
        system_.write_file(std::string(input_dir) + "/" + name, name);
    }
    HeadlessScreen screen(system_, "");
    DIRLIST list = read_list();
    list.Y = 2;  // BETA
    // From item 2 the search looks at item 3 first. From item 3 it passes CHARLIE and ALPHA before
    // it reaches BETA, so the current item is the last one considered.
    list.SEARCHMOVE('B');
    EXPECT_EQ(list.Y, 3);  // BRAVO
    list.SEARCHMOVE('B');
    EXPECT_EQ(list.Y, 2);  // BETA again, from the first item
    list.SEARCHMOVE('A');
    EXPECT_EQ(list.Y, 1);
    const std::size_t earlier = screen.transcript().size();
    // A letter that no name starts with leaves the position alone and beeps once.
    list.SEARCHMOVE('Z');
    EXPECT_EQ(list.Y, 1);
    EXPECT_EQ(beeps_in(screen.transcript().substr(earlier)), 1);
}

// A found item above the window becomes its top row, one below it its
// bottom row.
TEST_F(FileList, AFoundItemOutsideTheWindowIsScrolledIn) {
    // A.TXT sorts before the thirty F names and Z.TXT after them, so they are items 1 and 32.
    make_files(system_, 30);
    system_.write_file(std::string(input_dir) + "/A.TXT", "a");
    system_.write_file(std::string(input_dir) + "/Z.TXT", "z");
    HeadlessScreen screen(system_, "");
    DIRLIST list = read_list();
    // The window shows items 6 to 20, so both searches have to leave it.
    list.TOPOFFSET = 5;
    list.Y = 3;
    // Item 32 on row 15 needs a top of 32 - 15 = 17.
    list.SEARCHMOVE('Z');  // item 32
    EXPECT_EQ(list.TOPOFFSET, 17);
    EXPECT_EQ(list.Y, 15);
    list.SEARCHMOVE('A');  // item 1
    EXPECT_EQ(list.TOPOFFSET, 0);
    EXPECT_EQ(list.Y, 1);
    EXPECT_EQ(row_name(screen, 1), "A.TXT       ");
}

TEST(FileListSort, NamesCompareByCharacterCodesAPrefixFirst) {
    const TempSystem system;
    common::OwnedGlobals record;
    // This test does not use the fixture, so it binds the shared record itself, before the list is
    // constructed.
    common::GLOBALS = record.view();
    DIRLIST list(0, 1);
    const std::vector<std::string> unsorted = {"ZA", "ABC", "Z1", "AB", "B", "A"};
    // L counts from 0 and item() from 1: L[0] is item(1).
    for (std::size_t i = 0; i < unsorted.size(); ++i) list.L[i].NAME = unsorted[i];
    // QUICKSORT takes no count, so NITEMS has to be set before it is called.
    list.NITEMS = static_cast<std::int16_t>(unsorted.size());
    list.QUICKSORT();
    std::vector<std::string> sorted;
    for (std::int16_t number = 1; number <= list.NITEMS; ++number) {
        sorted.push_back(list.item(number).NAME);
    }
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "AB", "ABC", "B", "Z1", "ZA"}));
    // The record is local to this test, so the binding is removed before it goes out of scope.
    common::GLOBALS.reset();
}

}  // namespace
}  // namespace zarn::testing
