// The transfer screen, in-process on the headless presenter: its layout in
// the fixed colours, the first page of the diskette, the drive change, and
// the copies, renames and deletions with what they leave in both
// directories, including a full diskette, a diskette read error and a file
// that cannot be erased.

#include <errno.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/userint3.h"
#include "maintenance/filemav.h"
#include "platform/dos_file.h"
#include "platform/host_io.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/faulty_host_io.h"
#include "toolkit/files.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"

namespace zarn::testing {
namespace {

constexpr common::FBATTRREC help_colours{11, 1};
constexpr common::FBATTRREC status_colours{15, 2};

const std::string day_bytes(3000, 'd');
const std::string end_bytes = "the weekend file of A1";

class TransferScreen : public MaintenanceTest {
protected:
    TransferScreen() {
        record_.view().set_ATTR(common::HELP, help_colours);
        record_.view().set_ATTR(common::STATUS, status_colours);
        system_.write_file(std::string(input_dir) + "/A1.DAY", day_bytes);
        system_.write_file(std::string(input_dir) + "/A1.END", end_bytes);
        system_.write_file(std::string(input_dir) + "/NOTES.TXT", "notes");
        input_ = files_in(input_dir);
    }
    ~TransferScreen() override { toolkit::RTTT = kept_settings_; }

    // The screen as the program runs it (after the start-up of every
    // program), drive A, then `keys`; what it showed.
    std::string transfer(const std::string& keys) {
        return run("a<Enter>" + keys, [] {
            common::INITUSERINT3();
            maintenance::COPYFILES();
        });
    }

    Files input_;

private:
    toolkit::ReadSettings kept_settings_ = toolkit::RTTT;
};

// Copy: the ".DAY" file goes with its ".END", byte for byte, and the
// cursor moves on to the next file.
TEST_F(TransferScreen, ASurveyFileIsCopiedWithItsWeekendFile) {
    const std::string shown = transfer("<Enter><Esc>");
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_TRUE(same_files(files_in("A"), only(input_, {"A1.DAY", "A1.END"})));
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
}

TEST_F(TransferScreen, TheLayoutIsDrawnInItsColours) {
    ScrollingScreen scrolling(system_, "a<Enter><Esc>");
    common::INITUSERINT3();
    maintenance::COPYFILES();
    const HeadlessScreen& screen = scrolling.screen();
    const struct {
        int column;
        int row;
        const char* text;
        int attribute;
    } cells[] = {
        {1, 1, "\xC9", 0x3F},  // the outer frame, white on cyan
        {80, 24, "\xBC", 0x3F},
        {2, 2, "\xCD", 0x70},  // the line of row 2
        {19, 2, "  Transfer Data Files to or from Diskette  ", 0x2F},
        {9, 4, "\xDA", 0x03},  // the list frames
        {63, 20, "\xD9", 0x03},
        {10, 4, "PROJ1\\InpData\\", 0x07},  // the paths over them
        {46, 4, "A:\\", 0x07},
        {10, 5, "A1.DAY      ", 0x70},  // the current row
        {10, 6, "A1.END      ", 0x07},
        {46, 5, "            ", 0x07},               // an empty pane, not current
        {33, 11, "\xCD\xCD\xCD\xCD\xCD\x10", 0x03},  // the direction arrow
        {10, 21, "Origin     ", 0x0F},
        {46, 21, "Destination", 0x0F},
        {2, 22, "\xCD", 0x03},
        {3, 23, "F2", 0x1B},         // the help line: names bright
        {5, 23, "-Update  ", 0x13},  // ... descriptions not
        {47, 23, "\x11\xC4\xD9", 0x1B},
        {50, 23, "-Copy  ", 0x13},
        {57, 23, "\xC4\x10", 0x1B},
        {59, 23, " Switch  ", 0x13},
        {68, 23, "F10", 0x1B},
        {71, 23, "-Exit", 0x13},
        {5, 3, " ", 0x07},  // the clear
    };
    for (const auto& cell : cells) {
        const std::string text(cell.text);
        SCOPED_TRACE("column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row));
        EXPECT_EQ(screen.row_text(cell.row).substr(cell.column - 1, text.size()), text);
        for (int column = cell.column; column < cell.column + static_cast<int>(text.size());
             ++column) {
            EXPECT_EQ(screen.attribute_at(column, cell.row), cell.attribute) << column;
        }
    }
}

// The right pane's mode: its arrow, its labels, its switch arrow.
TEST_F(TransferScreen, TheRightPaneTurnsTheArrow) {
    const std::string shown = transfer("<Right><Esc>");
    EXPECT_TRUE(contains(shown, "\u25C4\u2550\u2550\u2550\u2550\u2550")) << shown;
    EXPECT_TRUE(contains(shown, "Destination                         Origin")) << shown;
    EXPECT_TRUE(contains(shown, "\u25C4\u2500 Switch")) << shown;
}

// A diskette of 40 files first shows its last page, items 26 to 40; after
// F2 it shows the first.
TEST_F(TransferScreen, TheDiskettesFirstReadShowsItsLastPage) {
    for (int number = 1; number <= 40; ++number) {
        char name[16] = {};
        std::snprintf(name, sizeof name, "F%03d.DAT", number);
        system_.write_file(std::string("A/") + name, name);
    }
    const auto first_rows = [&](const std::string& keys) {
        ScrollingScreen scrolling(system_, "a<Enter>" + keys);
        common::INITUSERINT3();
        maintenance::COPYFILES();
        return scrolling.screen().row_text(5).substr(45, 12) + "|" +
               scrolling.screen().row_text(19).substr(45, 12);
    };
    EXPECT_EQ(first_rows("<Esc>"), "F026.DAT    |F040.DAT    ");
    EXPECT_EQ(first_rows("<F2><Esc>"), "F001.DAT    |F015.DAT    ");
    // Right shows the right pane's current item, the first of that page.
    EXPECT_TRUE(contains(transfer("<Right><Enter><Esc>"), "F026.DAT"));
    EXPECT_TRUE(same_files(files_in(input_dir), [&] {
        Files with = input_;
        with["F026.DAT"] = "F026.DAT";
        return with;
    }()));
}

// The drive change cannot be cancelled, but it never hangs: after Del, a
// typed blank or an emptied entry a letter is still taken. The first key
// types over the drive offered; letters outside A to F are asked again.
TEST_F(TransferScreen, TheDriveChangeTakesALetterWhateverWasErased) {
    system_.write_file("B/ON_B.TXT", "on B");
    for (const char* keys : {"<Del>b<Enter>", "<Del> <Enter>b<Enter>", "<Del><Enter>b<Enter>",
                             "<Del>x<Enter><Del>1<Enter><Del>b<Enter>", "b<Enter>",
                             "x<Enter>b<Enter>", "<BS>b<Enter>"}) {
        SCOPED_TRACE(keys);
        ScrollingScreen scrolling(system_, std::string("a<Enter><F3>") + keys + "<Esc>");
        common::INITUSERINT3();
        maintenance::COPYFILES();
        EXPECT_EQ(scrolling.screen().row_text(4).substr(45, 3), "B:\\");
        EXPECT_EQ(scrolling.screen().row_text(5).substr(45, 12), "ON_B.TXT    ");
        EXPECT_TRUE(contains(scrolling.transcript(), " New Drive:"));
    }
}

// Keys that neither pane takes change nothing.
TEST_F(TransferScreen, OtherKeysAreIgnored) {
    const std::string shown = transfer("<F5><F9><Ins><Tab>1<Key:0><Right><F5><F9>!<Left><Esc>");
    EXPECT_FALSE(contains(shown, "*** beep")) << shown;
    EXPECT_TRUE(files_in("A").empty());
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
}

// The question comes from the directory itself, also for a name beyond the
// first hundred on the diskette; No leaves the diskette's file.
TEST_F(TransferScreen, AFileOnTheDisketteIsNotOverwrittenUnasked) {
    for (int number = 1; number <= 120; ++number) {
        char name[16] = {};
        std::snprintf(name, sizeof name, "F%03d.DAT", number);
        system_.write_file(std::string("A/") + name, "on the diskette");
    }
    rewrite_folder(input_dir, {{"F110.DAT", "in the project"}});
    const std::string shown = transfer("<Enter>n<Enter><Esc>");
    EXPECT_TRUE(contains(shown, "The file exists, copy it over? ")) << shown;
    EXPECT_EQ(system_.read_file("A/F110.DAT"), "on the diskette");
    transfer("<Enter>y<Enter><Esc>");
    EXPECT_EQ(system_.read_file("A/F110.DAT"), "in the project");
}

TEST_F(TransferScreen, AMissingWeekendFileIsReportedWithItsCode) {
    std::filesystem::remove(system_.host(std::string(input_dir) + "/A1.END"));
    const std::string shown = transfer("<Enter><Enter><Esc>");
    EXPECT_TRUE(contains(shown, "There was an error copying file.  Error")) << shown;
    EXPECT_TRUE(contains(shown, "Error code #2.  An attempt")) << shown;
    EXPECT_TRUE(contains(shown, "copy PROJ1\\InpData\\A1.DAY to A:\\A1.DAY")) << shown;
    // The pair is copied whole or not at all.
    EXPECT_TRUE(files_in("A").empty());
}

TEST_F(TransferScreen, EnterInAnEmptyPaneFindsNoFile) {
    const std::string shown = transfer("<Right><Enter><Enter><Esc>");
    EXPECT_TRUE(contains(shown, "Error code 2.  An attempt")) << shown;
    EXPECT_TRUE(contains(shown, "copy A:\\No data file to PROJ1\\InpData\\")) << shown;
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
}

// A full diskette: the short copy is erased and the code shown.
TEST_F(TransferScreen, AFullDisketteKeepsNoPartialFile) {
    FaultyHostIo diskette;
    diskette.fill_disk_after(1000);
    std::string shown;
    {
        platform::ScopedHostIo installed(diskette);
        shown = transfer("<Enter><Enter><Esc>");
    }
    EXPECT_TRUE(contains(shown, "Error code #4.  An attempt")) << shown;
    EXPECT_TRUE(files_in("A").empty());
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
}

// A failed copy over the diskette's older copies keeps both whole, with the
// code shown, whichever file of the pair it failed on: the pair is copied as
// one set, and neither file replaces its older copy before both are copied
// whole. What a cut-off copy left there under a temporary name goes. The
// fault shows only on a diskette that holds the pair already.
TEST_F(TransferScreen, AFailedCopyKeepsTheDiskettesOlderCopies) {
    // A weekend file of two thousand bytes, so that a diskette that fills
    // during it has no room for the pair in place of the older copies
    // either.
    system_.write_file(std::string(input_dir) + "/A1.END", std::string(2000, 'e'));
    input_ = files_in(input_dir);
    const Files newer = only(input_, {"A1.DAY", "A1.END"});
    const Files older{{"A1.DAY", "older weekday"}, {"A1.END", "older weekend"}};
    Files with_stale = older;
    with_stale["~Z0A1B2C.TMP"] = "half of a copy that was cut off";
    static constexpr std::size_t stale = 31;
    // The calls in order: the weekday file's copy and sync, the weekend
    // file's, then the two replaces.
    const struct {
        const char* name;
        void (*arrange)(FaultyHostIo&);
        const Files& left;
    } cases[] = {
        {"a full diskette", [](FaultyHostIo& io) { io.fill_disk_after(1000); }, older},
        {"the weekday file's write", [](FaultyHostIo& io) { io.fail(HostOp::write, EIO); }, older},
        {"the weekday file's sync", [](FaultyHostIo& io) { io.fail(HostOp::sync, EIO); }, older},
        {"the weekend file's write", [](FaultyHostIo& io) { io.fail(HostOp::write, EIO, 2); },
         older},
        {"the weekend file's sync", [](FaultyHostIo& io) { io.fail(HostOp::sync, EIO, 2); }, older},
        // The diskette's room counts from the sweep of the stale temporary,
        // which gives its bytes back.
        {"a full diskette at the weekend file's first byte",
         [](FaultyHostIo& io) { io.fill_disk_after(3000 - stale); }, older},
        {"... at its second", [](FaultyHostIo& io) { io.fill_disk_after(3001 - stale); }, older},
        {"... at its thousandth", [](FaultyHostIo& io) { io.fill_disk_after(3999 - stale); },
         older},
        {"... short of room in place by a byte",
         [](FaultyHostIo& io) { io.fill_disk_after(5000 - 26 - 1 - stale); }, older},
        {"the first replace", [](FaultyHostIo& io) { io.fail(HostOp::replace, EIO); }, older},
        // With room for the pair in place of the older copies (26 bytes), the
        // older copies make room for it.
        {"room in place to the byte",
         [](FaultyHostIo& io) { io.fill_disk_after(5000 - 26 - stale); }, newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rewrite_folder("A", with_stale);
        FaultyHostIo diskette;
        c.arrange(diskette);
        const bool fails = &c.left == &older;
        std::string shown;
        {
            platform::ScopedHostIo installed(diskette);
            shown = transfer(fails ? "<Enter>y<Enter><Enter><Esc>" : "<Enter>y<Enter><Esc>");
        }
        EXPECT_TRUE(contains(shown, "The file exists, copy it over? ")) << shown;
        EXPECT_EQ(contains(shown, "Error code #"), fails) << shown;
        EXPECT_TRUE(same_files(files_in("A"), c.left));
        EXPECT_TRUE(same_files(files_in(input_dir), input_));
    }
}

// A copy over a file of the input directory replaces it only when complete:
// after a read error on the diskette the project's file is as it was.
TEST_F(TransferScreen, ADisketteReadErrorLeavesTheProjectsFile) {
    // Two blocks, so that the second read fails.
    const std::string copied(toolkit::copy_block_size + 5000, 'n');
    system_.write_file("A/NOTES.TXT", copied);
    FaultyHostIo diskette;
    diskette.fail(HostOp::read, EIO, 2);
    std::string shown;
    {
        platform::ScopedHostIo installed(diskette);
        shown = transfer("<Right><Enter>y<Enter><Enter><Esc>");
    }
    EXPECT_TRUE(contains(shown, "The file exists, copy it over? ")) << shown;
    EXPECT_TRUE(contains(shown, "Error code 4.  An attempt")) << shown;
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
    // Without the error the file is replaced.
    transfer("<Right><Enter>y<Enter><Esc>");
    EXPECT_EQ(system_.read_file(std::string(input_dir) + "/NOTES.TXT"), copied);
}

// Rename: the typed name stays a bare DOS name in the pane's directory, and
// a ".DAY" file takes its ".END" file with it.
TEST_F(TransferScreen, RenamesKeepNamesInTheirDirectoryAndPairsTogether) {
    const struct {
        const char* file_keys;  // to the file: A1.DAY is first, N finds NOTES.TXT
        const char* typed;
        const char* renamed_from;
        const char* renamed_to;
        const char* pair_to;
    } cases[] = {
        {"", "B2", "A1.DAY", "B2.DAY", "B2.END"},
        {"", "b2.txt", "A1.DAY", "B2.DAY", "B2.END"},
        {"N", "MEMO", "NOTES.TXT", "MEMO.TXT", nullptr},
        {"N", "MEMO.DOC", "NOTES.TXT", "MEMO.DOC", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rewrite_folder(input_dir, input_);
        const std::string shown =
            transfer(std::string(c.file_keys) + "<F4>" + c.typed + "<Enter><Esc>");
        EXPECT_TRUE(contains(shown, "Rename to ")) << shown;
        Files expected = input_;
        expected.erase(c.renamed_from);
        expected[c.renamed_to] = input_.at(c.renamed_from);
        if (c.pair_to != nullptr) {
            expected.erase("A1.END");
            expected[c.pair_to] = input_.at("A1.END");
        }
        EXPECT_TRUE(same_files(files_in(input_dir), expected));
    }
}

TEST_F(TransferScreen, ANameThatLeavesTheDirectoryIsRefused) {
    system_.make_directory("ZARN/PROJ1/OTHER");
    for (const char* file_keys : {"", "N"}) {
        for (const char* typed : {"..\\X.TXT", "..\\..\\X.TXT", "A:X", "A:X.TXT", "*.TXT", "X?",
                                  "\\X.TXT", "/X", "", " "}) {
            SCOPED_TRACE(std::string(file_keys) + " renamed to '" + typed + "'");
            const std::string shown =
                transfer(std::string(file_keys) + "<F4>" + typed + "<Enter><Enter><Esc>");
            EXPECT_TRUE(contains(shown, "Error code 3.  An attempt")) << shown;
            EXPECT_TRUE(same_files(files_in(input_dir), input_));
            EXPECT_TRUE(files_in("A").empty());
            EXPECT_TRUE(files_in("ZARN/PROJ1").empty());
            EXPECT_TRUE(files_in("ZARN").empty());
        }
    }
}

// A pair is renamed as a pair or not at all: a taken ".DAY" or ".END" name
// stops it (code 5). The message names the file whose new name is taken,
// the ".DAY" name first, and a file being renamed that exists.
TEST_F(TransferScreen, APairIsNotSplit) {
    for (const char* name : {"B2.END", "C3.DAY", "P01.DAY", "P01.END", "R7.DAY"}) {
        system_.write_file(std::string(input_dir) + "/" + name, std::string("survey ") + name);
    }
    input_ = files_in(input_dir);
    const struct {
        const char* file_keys;  // A1.DAY is first, R finds R7.DAY (which has no R7.END)
        const char* typed;
        const char* attempt;
    } cases[] = {
        {"", "B2", "rename PROJ1\\InpData\\A1.END to B2.END"},
        {"", "C3", "rename PROJ1\\InpData\\A1.DAY to C3.DAY"},
        {"", "P01", "rename PROJ1\\InpData\\A1.DAY to P01.DAY"},
        {"R", "B2", "rename PROJ1\\InpData\\R7.DAY to B2.END"},
        {"R", "C3", "rename PROJ1\\InpData\\R7.DAY to C3.DAY"},
        {"R", "P01", "rename PROJ1\\InpData\\R7.DAY to P01.DAY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file_keys) + " renamed to " + c.typed);
        const std::string shown =
            transfer(std::string(c.file_keys) + "<F4>" + c.typed + "<Enter><Enter><Esc>");
        EXPECT_TRUE(contains(shown, "Error code 5.  An attempt")) << shown;
        EXPECT_TRUE(contains(shown, c.attempt)) << shown;
        EXPECT_TRUE(same_files(files_in(input_dir), input_));
    }
}

TEST_F(TransferScreen, AWeekendFileIsRenamedThroughItsWeekdayFile) {
    const std::string shown = transfer("<Down><F4><Enter><Esc>");
    EXPECT_TRUE(contains(shown, "Try renaming \".DAY\" file instead.")) << shown;
    EXPECT_FALSE(contains(shown, "Rename to "));
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
}

TEST_F(TransferScreen, RenameAndDeleteInAnEmptyPaneDoNothing) {
    const std::string shown = transfer("<Right><F4><Del><Esc>");
    EXPECT_FALSE(contains(shown, "Rename to ")) << shown;
    EXPECT_FALSE(contains(shown, "Are you sure")) << shown;
}

TEST_F(TransferScreen, DeletingASurveyFileDeletesThePair) {
    transfer("<Del>n<Enter><Esc>");
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
    const std::string shown = transfer("<Del>y<Enter><Esc>");
    EXPECT_TRUE(contains(shown, "Are you sure you want to delete this file? ")) << shown;
    EXPECT_TRUE(same_files(files_in(input_dir), only(input_, {"NOTES.TXT"})));
}

// A file named TEMP.TMP stops every deletion, and a file that cannot be
// erased gets its name back; nothing ends the program.
TEST_F(TransferScreen, AFailedDeletionKeepsTheFile) {
    system_.write_file(std::string(input_dir) + "/TEMP.TMP", "a file of the user's");
    input_ = files_in(input_dir);
    std::string shown = transfer("<Del>y<Enter><Enter><Esc>");
    EXPECT_TRUE(contains(shown, "There was an error deleting the file.  E")) << shown;
    EXPECT_TRUE(contains(shown, "Error code 5.  An attempt")) << shown;
    EXPECT_TRUE(same_files(files_in(input_dir), input_));

    std::filesystem::remove(system_.host(std::string(input_dir) + "/TEMP.TMP"));
    input_ = files_in(input_dir);
    ASSERT_EQ(dos::set_attributes("PROJ1\\InpData\\NOTES.TXT", dos::attribute::read_only), 0);
    shown = transfer("N<Del>y<Enter><Enter><Esc>");
    EXPECT_TRUE(contains(shown, "made to delete PROJ1\\InpData\\NOTES.TXT.")) << shown;
    EXPECT_TRUE(same_files(files_in(input_dir), input_));
}

// Esc and F10 end the screen from either pane; Left goes back to the left
// pane.
TEST_F(TransferScreen, EscAndF10EndTheScreen) {
    for (const char* keys :
         {"<Esc>", "<F10>", "<Right><Esc>", "<Right><F10>", "<Right><Left><Esc>"}) {
        SCOPED_TRACE(keys);
        transfer(keys);  // the script would run out if the screen went on
    }
    // Left, then Enter copies from the left pane again.
    transfer("<Right><Left><Enter><Esc>");
    EXPECT_TRUE(same_files(files_in("A"), only(input_, {"A1.DAY", "A1.END"})));
    // Esc at the drive prompt draws nothing.
    EXPECT_FALSE(contains(run("<Esc>", maintenance::COPYFILES), "Transfer Data Files"));
}

}  // namespace
}  // namespace zarn::testing
