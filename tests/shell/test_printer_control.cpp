// The printer test and the compressed-print switch of the shell's actions,
// and the input directory they work in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/actions.h"
#include "shell/shell_state.h"
#include "tests/shell/action_fixture.h"
#include "tests/shell/standin_runs.h"
#include "tests/support/headless_screen.h"

namespace zarn::testing {
namespace {

using PrinterControlTest = ShellActionTest;

// The cases share one fixture, so each sets the output file, the device path and the printer
// record itself before the call.
TEST_F(PrinterControlTest, CompressedPrintSendsTheSelectedPrintersStringRaw) {
    const struct {
        const char* name;
        bool ready;
        // These are std::string and not char pointers because a control string may hold a NUL: the
        // third case gives its length of 2, as a plain literal would be cut after the first byte.
        std::string on;
        std::string off;
        bool turn_on;
        std::string sent;
    } cases[] = {
        {"on", true, "\x1b\x0f", "\x12", true, "\x1b\x0f"},
        {"off", true, "\x1b\x0f", "\x12", false, "\x12"},
        {"NUL bytes are sent too", true, std::string("\x1b\0", 2), "", true,
         std::string("\x1b\0", 2)},
        {"empty string", true, "", "", true, ""},
        {"printer not ready", false, "\x1b\x0f", "\x12", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name is used again by each case, so output left from the case before would be
        // compared too. Removing a file that does not exist returns false and is no error.
        std::filesystem::remove(system_.host("printer.out"));
        // The not-ready case names a file in off-line, a folder that this test does not create.
        ScopedVariable printer("ZARN_PRINTER",
                               system_.host(c.ready ? "printer.out" : "off-line/printer.out"));
        shell::GLOBALS().set_CRNTPRINTER({"Test printer", c.on, c.off});
        shell::COMPRESSEDPRINT(c.turn_on);
        EXPECT_EQ(hex_of(printer_bytes()), hex_of(c.sent));
    }
}

// The strings are taken from the shared record at each call: a printer that
// Setup selects during the run is used at once.
TEST_F(PrinterControlTest, CompressedPrintFollowsTheRecord) {
    shell::COMPRESSEDPRINT(true);
    // Only the record changes between the two calls. The bytes add up in the one file: 1b 0f from
    // the first call, then 1b 4d from the second.
    shell::GLOBALS().set_CRNTPRINTER({"Another", "\x1bM", "\x1bP"});
    shell::COMPRESSEDPRINT(true);
    EXPECT_EQ(hex_of(printer_bytes()), hex_of("\x1b\x0f\x1bM"));
}

TEST_F(PrinterControlTest, PrinterOkIsQuietWhenReady) {
    HeadlessScreen screen(system_, "");
    EXPECT_TRUE(shell::PRINTEROK());
    EXPECT_EQ(screen.transcript(), "");  // read no key
}

TEST_F(PrinterControlTest, PrinterNotReadyIsSaidAndAKeyTaken) {
    ScopedVariable printer("ZARN_PRINTER", "");
    HeadlessScreen screen(system_, "<Enter>");
    EXPECT_FALSE(shell::PRINTEROK());
    const std::string transcript = screen.transcript();
    // find gives npos when the text is missing, so these two checks ask only that each text
    // occurs, not in which order.
    EXPECT_NE(transcript.find("*** beep"), std::string::npos);
    EXPECT_NE(transcript.find("Printer not ready.  Press ENTER"), std::string::npos);
    EXPECT_EQ(printer_bytes(), "");
}

TEST_F(PrinterControlTest, InputPathIsTheProjectDirectoryWithoutBlanks) {
    const struct {
        const char* projdir;
        const char* expected;
    } cases[] = {
        {"PROJ1   ", "PROJ1\\InpData"},
        {"  LAKE  ", "LAKE\\InpData"},
        {"P", "P\\InpData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projdir);
        // The project is read, changed in one field and stored again, so its other fields keep the
        // values they had.
        common::PROJINFO project = shell::GLOBALS().CRNTPROJ();
        project.PROJDIR = c.projdir;
        shell::GLOBALS().set_CRNTPROJ(project);
        // The doubled backslash is one character in the path: blanks go from both ends of "  LAKE
        // ", and LAKE\InpData is left.
        EXPECT_EQ(shell::INPUTPATH(), c.expected);
    }
}

}  // namespace
}  // namespace zarn::testing
