// The shell's start-up sequence and its exit steps.

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/utils.h"
#include "shell/initialize.h"
#include "shell/quit.h"
#include "shell/shell_state.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::shell {
namespace {

class StartAndExit : public ::testing::Test {
protected:
    StartAndExit() {
        common::GLOBALSREC record = GLOBALS();
        for (int which = 1; which <= 4; ++which) record.set_CHECKWORD(which, 0);
        record.set_MENU(common::MAINMENU, toolkit::MENU_RECORD{});
        record.set_MENUHELP(common::MAINMENU, 7, "stale");
    }

    // This must stay above printer_, whose initialiser asks it for a path: members are built in
    // the order of their declaration.
    testing::TempSystem system_;
    testing::FakeScreen screen_;
    testing::ScopedVariable clock_{"ZARN_CLOCK", "2026-05-04 16:45:00"};
    testing::ScopedVariable printer_{"ZARN_PRINTER", system_.host("printer.out")};
};

TEST_F(StartAndExit, StartUpInAnEmptySystemDirectoryPreparesEverythingTheMenusNeed) {
    // The line gives menu, item and text. The text keeps the blank after the 7, as the padded "
    // Leave Zarn" expected below shows.
    system_.write_file("ZARN/MenuHelp.txt", "1 7 Leave Zarn\r\n");
    INITIALIZE();
    const common::GLOBALSREC record = GLOBALS();
    EXPECT_TRUE(record.check_words_hold());
    EXPECT_EQ(record.ATTR(common::STATUS), (common::FBATTRREC{11, 7}));
    EXPECT_TRUE(system_.exists("ZARN/Colors.cfg"));
    EXPECT_TRUE(system_.exists("ZARN/CrntProj.dbf"));
    // A project number of -1 stands for no current project.
    EXPECT_EQ(record.CRNTPROJ().PROJNUM, -1);
    EXPECT_EQ(record.MENU(common::MAINMENU).HEADING2, "Main Menu");
    EXPECT_EQ(record.MENUHELP(common::MAINMENU, 7), common::PAD80(" Leave Zarn"));
    // The screen is cleared in the background colours (7 on 1).
    EXPECT_EQ(screen_.attribute_at(40, 12), toolkit::attribute_of(7, 1));
    // Later text is to be written in 15 on 0, so the colours used for clearing must not stay in
    // force.
    EXPECT_EQ(toolkit::text_attribute(), toolkit::attribute_of(15, 0));

    // The shell's clock is the idle hook: columns 65 to 79 in the status colours.
    screen_.type({'x'});
    // The fake presenter runs the idle hook once before it hands over the typed x, and that one
    // run draws the clock.
    toolkit::GETKEY();
    // substr counts from 0, so 64 is column 65. 16:45:00 becomes the 12 characters "4:45:00 p.m.",
    // with 3 blanks before them to fill 15.
    EXPECT_EQ(screen_.row_text(1).substr(64, 15), "   4:45:00 p.m.");
    EXPECT_EQ(screen_.attribute_at(65, 1), toolkit::attribute_of(11, 7));
}

TEST_F(StartAndExit, ExitLeavesTheBatchFileClearingTheScreenAndSwitchesCompressedPrintOff) {
    // The report form is in place beforehand, so the check below also shows that exit replaces it
    // and does not add to it.
    system_.write_file("ZARN/ZSTART.BAT", "@ECHO OFF\r\nQUORVEL\r\nZ\r\n");
    system_.write_file("printer.out", "");
    GLOBALS().set_CRNTPRINTER({"Laser 4", "\x1b\x0f", "\x12"});
    QUIT();
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
    // The whole file is compared, so the off string must be all that exit sends.
    EXPECT_EQ(system_.read_file("printer.out"), "\x12");
}

TEST_F(StartAndExit, ExitWithThePrinterNotReadySendsNothing) {
    const testing::ScopedVariable no_printer("ZARN_PRINTER", system_.host("no/such/printer"));
    GLOBALS().set_CRNTPRINTER({"Laser 4", "\x1b\x0f", "\x12"});
    QUIT();
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
    // Exit must not wait for a key as PRINTEROK does. No key is typed here, so a wait would also
    // be reported as a failure by the fake presenter.
    EXPECT_EQ(screen_.record().key_reads, 0);
}

}  // namespace
}  // namespace zarn::shell
