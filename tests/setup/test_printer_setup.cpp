// The printer set-up: the panel of the printer shown, the list from
// "Printers.dbf", what F10 stores (the shared record and "CrntProj.dbf") and
// what Esc leaves; and the "Printers.dbf" that zarn-install makes from the
// data folder's Printers.txt, read back by python3-dbfread.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/current_project.h"
#include "common/default_colors.h"
#include "common/globals.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/video.h"
#include "setup/operations.h"
#include "tests/support/headless_screen.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_system.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

// Two fixtures divide the tests. PrinterSetUp builds a globals record, points common::GLOBALS at
// it, runs SETUPPRINTERS over a key script and keeps one Screen per key wait, so a test can follow
// the display step by step before it checks the record and the bytes of the stored table.
// PrinterInstall instead runs the install program as a separate process on a private data folder
// and judges it by its exit code, its output and the table it leaves. The globals record and the
// idle hook are shared state, so the fixture sets them before a run and clears them afterwards.
extern char** environ;

namespace zarn::setup {
namespace {

using common::FBATTRREC;
using common::PRINTINFO;

// The shell's colours for a colour screen.
constexpr const common::ATTRARRAY& shell_colours = common::colour_screen_defaults;

// The printer in the record before a run. Its name is in none of the tables made here, so a pick
// that reached the record can be told from no change. Its codes pack to "027015" and "018".
const PRINTINFO line_printer{"Line printer", "\x1b\x0f", "\x12"};

// Fills with blanks on the right, and also cuts: resize shortens a text longer than the width, so
// an expected value that is too long would lose its end without notice.
std::string padded(std::string_view text, std::size_t width) {
    std::string result(text);
    result.resize(width, ' ');
    return result;
}

// A printer as GETPRINTER reads it back: the name blank-filled to its field.
PRINTINFO as_read(const PRINTINFO& printer) {
    // Only the name is widened. The control strings are expected back at their own length, because
    // the table holds them as three digits per byte and trailing blanks add no byte.
    return {padded(printer.PRINTERNAME, 40), printer.COMPRESSEDON, printer.COMPRESSEDOFF};
}

// The order matters: the list opens on the first entry, and two Downs reach the third, whose
// on-string packs to "027038107050083" (27, 38, 107, 50, 83). A hex escape runs on through every
// hex digit after it, so "\x1b&k2S" works only because & is not one.
const std::vector<PRINTINFO> three_printers = {
    {"Epson ESC/P dot matrix", "\x1b\x0f", "\x12"},
    {"IBM Proprinter", "\x0f", "\x12"},
    {"HP PCL laser", "\x1b&k2S", "\x1b&k0S"},
};

// A printer as text, to compare and to show: its name, then its control
// strings packed.
std::string text_of(const PRINTINFO& printer) {
    // The quotes make trailing blanks in a name visible in a failure message, and packing turns
    // unprintable control bytes into digits. The bar keeps the on and off strings apart, so digits
    // cannot move from one to the other and still compare equal.
    return "\"" + printer.PRINTERNAME + "\" " + common::PACKPRINTSTRING(printer.COMPRESSEDON) +
           "|" + common::PACKPRINTSTRING(printer.COMPRESSEDOFF);
}

int attribute_of(FBATTRREC pair) { return toolkit::attribute_of(pair.FG, pair.BG); }

// The screen as it stood at one key wait.
class Screen {
public:
    // Constructing a Screen is what takes the snapshot, so an object made later shows a later
    // display. bios::read_cell takes the row first and counts from 0, while this class takes the
    // column first and counts from 1; the + 1 here bridges the two.
    Screen() {
        for (int row = 0; row < bios::screen_rows; ++row) {
            for (int column = 0; column < bios::screen_columns; ++column) {
                cells_[index(column + 1, row + 1)] = bios::read_cell(row, column);
            }
        }
    }

    // `length` characters of a row from `column` on, as code-page-437 bytes.
    std::string text(int column, int row, int length) const {
        // The cells lie in one flat array, so a length that passes the right edge would go on into
        // the next row. Callers keep column + length - 1 within the row: text(1, 25, 80) ends
        // exactly on column 80.
        std::string bytes;
        for (int at = column; at < column + length; ++at) {
            bytes += static_cast<char>(cells_[index(at, row)].character);
        }
        return bytes;
    }
    int attribute(int column, int row) const { return cells_[index(column, row)].attribute; }

    // The panel's rows: the name, and the packed codes on and off.
    std::string name() const { return text(25, 4, 40); }
    // Thirty columns hold the longest control string: ten bytes at three digits each.
    std::string on() const { return text(20, 6, 30); }
    std::string off() const { return text(20, 8, 30); }
    // The message field and the list's first row.
    std::string message() const { return text(17, 13, 35); }
    // The list and the message box take the same place on the screen, so this starts on the same
    // cell as message(). The 42 columns are a marker, the 40-character name and a closing marker.
    std::string list_row() const { return text(17, 13, 42); }

private:
    // Row by row from 0: with 80 columns, column 17 of row 13 is 12 * 80 + 16 = 976. Both
    // arguments must be at least 1, since a negative result would become a huge index in the cast.
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>((row - 1) * bios::screen_columns + column - 1);
    }

    std::array<bios::Cell, bios::screen_columns * bios::screen_rows> cells_{};
};

// Record 1 of "CrntProj.dbf" as its bytes hold it.
struct StoredCurrent {
    std::string projnum;
    // A blank is neither 'T' nor 'F', so a result that was never filled in cannot pass for a
    // stored flag.
    char printersel = ' ';
    std::string printernam;
    std::string compon;
    std::string compoff;
};

// A printer table whose name field is called otherwise, with three records.
void make_unnamed_printers() {
    engine::FIELDS fields;
    // ASSERT_EQ returns from the function it stands in, which is why this helper returns void. A
    // failure here ends the helper but not the test that called it.
    ASSERT_EQ(engine::TB_BUILDFIELD("PRINTER", 'C', 40, 0, fields[0]), 0);
    ASSERT_EQ(engine::TB_BUILDFIELD("COMPON", 'C', 30, 0, fields[1]), 0);
    ASSERT_EQ(engine::TB_CREATEDBF(common::PRINTERSFNAME, 2, fields), 0);
    engine::DFILE table;
    ASSERT_EQ(engine::TB_OPENDBF(common::PRINTERSFNAME, engine::TBLSINGLE, table), 0);
    // A dBASE record begins with its deletion mark, and a blank there means the record is live.
    // The first field therefore starts at offset 1, and the blank fill supplies the padding of
    // both fields.
    std::vector<std::uint8_t> record(1 + 40 + 30, ' ');
    std::copy_n("Epson", 5, record.begin() + 1);
    // With records present, only the missing PRINTERNAM field can bring up the message; an empty
    // table is a case of its own.
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(engine::TB_PUTREC(table, engine::DBAPPEND, record), 0);
    }
    ASSERT_EQ(engine::TB_CLOSEDBF(table), 0);
}

class PrinterSetUp : public ::testing::Test {
protected:
    PrinterSetUp() {
        common::GLOBALSREC record = record_.view();
        record.set_check_words();
        record.set_ATTRS(shell_colours);
        common::PROJINFO project;
        // The number is stored as three digits, so stored_current() should give "003" for it.
        project.PROJNUM = 3;
        project.PROJDIR = "PROJ3";
        project.PROJNAME = "Lake Orrin";
        record.set_CRNTPROJ(project);
        record.set_CRNTPRINTER(line_printer);
        common::GLOBALS = record;
    }

    ~PrinterSetUp() override {
        // The hook holds a pointer to this fixture and GLOBALS refers to the storage of record_.
        // Both are dropped here because the members are destroyed as soon as this body ends.
        toolkit::ASSIGN_IDLE_HOOK({});
        common::GLOBALS.reset();
    }

    common::GLOBALSREC record() { return record_.view(); }

    void set_selected(bool selected) {
        // This is a copy, so the changed flag reaches the shared record only through set_CRNTPROJ.
        // The other project fields go back as they were.
        common::PROJINFO project = record().CRNTPROJ();
        project.PRINTERSELECTED = selected;
        record().set_CRNTPROJ(project);
    }

    // SETUPPRINTERS on the headless presenter with `script`, which must end
    // it; the screen of each key wait is kept in seen_. The transcript is
    // returned.
    std::string run(std::string_view script) {
        zarn::testing::HeadlessScreen screen(system_, script);
        // Several tests call run more than once, and clearing lets each run count its screens from
        // 0. The screen at index n is what stood before key n of the script was taken, again from
        // 0: in "<F2>x<F10>", seen_[1] is the display that x answers.
        seen_.clear();
        // The empty emplace_back constructs a Screen in place, and that construction reads the
        // display. The hook is in force only around the call and is removed before the screen
        // object goes.
        toolkit::ASSIGN_IDLE_HOOK([this] { seen_.emplace_back(); });
        SETUPPRINTERS();
        toolkit::ASSIGN_IDLE_HOOK({});
        return screen.transcript();
    }

    // "Printers.dbf" holding these printers, in the fields GETPRINTER reads.
    void make_printers(const std::vector<PRINTINFO>& printers) const {
        engine::FIELDS fields;
        ASSERT_EQ(engine::TB_BUILDFIELD("PRINTERNAM", 'C', 40, 0, fields[0]), 0);
        ASSERT_EQ(engine::TB_BUILDFIELD("COMPON", 'C', 30, 0, fields[1]), 0);
        ASSERT_EQ(engine::TB_BUILDFIELD("COMPOFF", 'C', 30, 0, fields[2]), 0);
        ASSERT_EQ(engine::TB_CREATEDBF(common::PRINTERSFNAME, 3, fields), 0);
        engine::DFILE table;
        ASSERT_EQ(engine::TB_OPENDBF(common::PRINTERSFNAME, engine::TBLSINGLE, table), 0);
        for (const PRINTINFO& printer : printers) {
            // Record number 0 adds a record, so the table keeps the order of the vector. An empty
            // vector leaves a table with its fields and no records, which WithoutAListF2SaysSo
            // uses.
            ASSERT_EQ(common::PUTPRINTER(table, 0, printer), 0);
        }
        ASSERT_EQ(engine::TB_CLOSEDBF(table), 0);
    }

    bool current_project_written() const { return system_.exists("ZARN/CrntProj.dbf"); }

    StoredCurrent stored_current() const {
        constexpr std::size_t record_start = 353;
        const std::string bytes = system_.read_file("ZARN/CrntProj.dbf");
        StoredCurrent stored;
        // The check comes first because substr throws when its start lies past the end, and
        // record[77] needs the full 178 bytes. ADD_FAILURE is used because a function that returns
        // a value cannot contain ASSERT_EQ.
        if (bytes.size() < record_start + 178) {
            ADD_FAILURE() << "CrntProj.dbf holds " << bytes.size() << " bytes";
            return stored;
        }
        // Offset 0 is the deletion mark, so the number starts at 1. From the flag at 77 the fields
        // follow without gaps: name 78 to 117, on-codes 118 to 147, off-codes 148 to 177, which
        // makes 178 bytes.
        const std::string record = bytes.substr(record_start, 178);
        stored.projnum = record.substr(1, 3);
        stored.printersel = record[77];
        stored.printernam = record.substr(78, 40);
        stored.compon = record.substr(118, 30);
        stored.compoff = record.substr(148, 30);
        return stored;
    }

    zarn::testing::TempSystem system_;
    common::OwnedGlobals record_;
    std::vector<Screen> seen_;
};

// A name that is empty or all blanks hides the codes too, although the record still holds them.
// The ten-byte case fills the 30 columns to the last digit.
TEST_F(PrinterSetUp, ThePanelShowsThePrinterOfTheRecord) {
    const struct {
        const char* name;
        PRINTINFO printer;
        std::string shown_name;
        std::string on;
        std::string off;
    } cases[] = {
        {"named", line_printer, "Line printer", "027015", "018"},
        {"ten bytes",
         {"Wide", std::string(10, '\x1b'), ""},
         "Wide",
         "027027027027027027027027027027",
         ""},
        {"blank name", {"      ", "\x1b\x0f", "\x12"}, "<no printer selected>", "", ""},
        {"empty name", {"", "\x1b\x0f", "\x12"}, "<no printer selected>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().set_CRNTPRINTER(c.printer);
        run("<Esc>");
        ASSERT_EQ(seen_.size(), 1U);
        EXPECT_EQ(seen_[0].name(), padded(c.shown_name, 40));
        EXPECT_EQ(seen_[0].on(), padded(c.on, 30));
        EXPECT_EQ(seen_[0].off(), padded(c.off, 30));
    }
}

TEST_F(PrinterSetUp, ThePanelAndTheHelpRowInTheRecordsColours) {
    run("<Esc>");
    ASSERT_EQ(seen_.size(), 1U);
    const Screen& screen = seen_[0];
    const FBATTRREC status = shell_colours[common::STATUS];
    // Two corners and 59 line characters span columns 10 to 70. The cells hold code page 437
    // bytes, hence the escapes in place of UTF-8 box characters.
    EXPECT_EQ(screen.text(10, 3, 61), "\xDA" + std::string(59, '\xC4') + "\xBF");
    EXPECT_EQ(screen.attribute(10, 3),
              toolkit::attribute_of(status.BG, shell_colours[common::FRAME].BG));
    EXPECT_EQ(screen.text(15, 4, 9), "Printer: ");
    EXPECT_EQ(screen.text(15, 5, 35), "ASCII codes for compressed mode ON:");
    EXPECT_EQ(screen.text(15, 7, 36), "ASCII codes for compressed mode OFF:");
    EXPECT_EQ(screen.attribute(15, 4), attribute_of(status));
    EXPECT_EQ(screen.attribute(68, 8), toolkit::attribute_of(status.BG, status.BG));
    EXPECT_EQ(
        screen.text(1, 25, 80),
        common::PAD80(
            "Press F2 to select printer, F10 to save printer setup, Esc to abandon changes."));
    EXPECT_EQ(screen.attribute(1, 25), attribute_of(shell_colours[common::HELP]));
}

// Enter picks the highlighted printer, and so do the other keys that close
// the list on it; F10 stores the pick.
TEST_F(PrinterSetUp, APickStoredWithF10GoesToTheRecordAndTheCurrentProjectTable) {
    // All three keys run in one fixture, so the tables, the printer and the flag are put back
    // first. Otherwise the file stored for one key could satisfy the checks for the next. Removing
    // a file that is not there is no error, so the first pass works too.
    for (const char* pick : {"<Enter>", "<Key:14>", "<Mouse1>"}) {
        SCOPED_TRACE(pick);
        std::filesystem::remove(system_.host("ZARN/CrntProj.dbf"));
        std::filesystem::remove(system_.host("ZARN/Printers.dbf"));
        record().set_CRNTPRINTER(line_printer);
        set_selected(false);
        make_printers(three_printers);
        // Five keys give five screens: seen_[1] is the list just opened, still on the first
        // printer, and seen_[4] is the panel after the pick and before F10 stores it.
        run(std::string("<F2><Down><Down>") + pick + "<F10>");

        EXPECT_EQ(text_of(record().CRNTPRINTER()), text_of(as_read(three_printers[2])));
        EXPECT_TRUE(record().CRNTPROJ().PRINTERSELECTED);
        const StoredCurrent stored = stored_current();
        EXPECT_EQ(stored.projnum, "003");
        EXPECT_EQ(stored.printersel, 'T');
        EXPECT_EQ(stored.printernam, padded("HP PCL laser", 40));
        EXPECT_EQ(stored.compon, padded("027038107050083", 30));
        EXPECT_EQ(stored.compoff, padded("027038107048083", 30));

        // The list showed the printers in the list colours, the panel the
        // pick, and the list's place was cleared in the background colours.
        ASSERT_EQ(seen_.size(), 5U);
        // The marker is a literal of its own because "\x10Epson" would read the E as a further hex
        // digit. The marker stands in column 17, so the name and its highlight start at column 18.
        EXPECT_EQ(seen_[1].list_row(), "\x10" + padded("Epson ESC/P dot matrix", 40) + "\x11");
        EXPECT_EQ(seen_[1].attribute(18, 13), attribute_of(shell_colours[common::HIGHLIGHT]));
        EXPECT_EQ(seen_[4].name(), padded("HP PCL laser", 40));
        EXPECT_EQ(seen_[4].on(), padded("027038107050083", 30));
        // Columns 15 to 60 take in the list row, columns 17 to 58, and two more columns on either
        // side.
        EXPECT_EQ(seen_[4].text(15, 12, 46), std::string(46, ' '));
        EXPECT_EQ(seen_[4].attribute(60, 23), attribute_of(shell_colours[common::BACKGROUND]));
    }
}

// The whole record is compared byte by byte, so a change to a field other than the printer and the
// flag is caught too. The bytes are copied before the run because record() reads the live storage.
// CrntProj.dbf is not removed between cases, since no case may create it.
TEST_F(PrinterSetUp, EscLeavesThePrinterAndTheFlagAsTheyWere) {
    const struct {
        const char* keys;
        bool selected;
    } cases[] = {
        {"<F2><Down><Enter><Esc>", false},
        {"<F2><Down><Enter><Esc>", true},
        {"<F2><Enter><F2><Down><Enter><Esc>", false},
        {"<F2><Esc><Esc>", false},
        {"<Esc>", true},
    };
    make_printers(three_printers);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.selected ? " selected" : " not selected"));
        record().set_CRNTPRINTER(line_printer);
        set_selected(c.selected);
        const std::vector<std::uint8_t> before(record().bytes().begin(), record().bytes().end());
        run(c.keys);
        const std::vector<std::uint8_t> after(record().bytes().begin(), record().bytes().end());
        EXPECT_TRUE(after == before);
        EXPECT_FALSE(current_project_written());
    }
}

// F10 writes the table even when nothing was picked, and the flag keeps its value, whether true or
// false. In the third case x, F1 and the second mouse button must be passed over: had one of them
// left the panel, F10 would have stored nothing.
TEST_F(PrinterSetUp, F10WithoutAPickStoresTheUnchangedPrinter) {
    const struct {
        const char* keys;
        bool selected;
    } cases[] = {
        {"<F10>", true},
        {"<F10>", false},
        {"x<F1><Mouse2><F10>", false},
        // Esc in the list picks nothing.
        {"<F2><Down><Esc><F10>", false},
    };
    make_printers(three_printers);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.selected ? " selected" : " not selected"));
        std::filesystem::remove(system_.host("ZARN/CrntProj.dbf"));
        record().set_CRNTPRINTER(line_printer);
        set_selected(c.selected);
        run(c.keys);
        EXPECT_EQ(text_of(record().CRNTPRINTER()), text_of(line_printer));
        EXPECT_EQ(record().CRNTPROJ().PRINTERSELECTED, c.selected);
        const StoredCurrent stored = stored_current();
        EXPECT_EQ(stored.printersel, c.selected ? 'T' : 'F');
        EXPECT_EQ(stored.printernam, padded("Line printer", 40));
        EXPECT_EQ(stored.compon, padded("027015", 30));
        EXPECT_EQ(stored.compoff, padded("018", 30));
    }
}

// A missing table, one that is no table, one without the name field and an
// empty one all give the message; the panel and F10 still work.
TEST_F(PrinterSetUp, WithoutAListF2SaysSo) {
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"no Printers.dbf", [] {}},
        {"not a table", [this] { system_.write_file("ZARN/Printers.dbf", "printers"); }},
        {"no PRINTERNAM field", [] { make_unnamed_printers(); }},
        {"no records", [this] { make_printers({}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables go before c.make() runs, so the first case really has no Printers.dbf and a
        // CrntProj.dbf found afterwards comes from this run.
        std::filesystem::remove(system_.host("ZARN/Printers.dbf"));
        std::filesystem::remove(system_.host("ZARN/CrntProj.dbf"));
        c.make();
        const std::string transcript = run("<F2>x<F10>");
        ASSERT_EQ(seen_.size(), 3U);
        // The message scrolls through a field of 35 columns inside a double
        // frame at column 15, row 12.
        EXPECT_EQ(seen_[1].message(), "Sorry, cannot find list of printers");
        EXPECT_EQ(seen_[1].attribute(17, 13), attribute_of(shell_colours[common::ALERT]));
        // The transcript is searched for UTF-8 box characters, whereas the Screen checks above
        // compare code page 437 bytes.
        EXPECT_NE(transcript.find("╔═════════════════════════════════════╗"), std::string::npos);
        EXPECT_NE(transcript.find("*** beep"), std::string::npos);
        // The key was the message's; the screen beneath is back.
        EXPECT_EQ(seen_[2].message(), std::string(35, ' '));
        EXPECT_EQ(text_of(record().CRNTPRINTER()), text_of(line_printer));
        EXPECT_EQ(stored_current().printernam, padded("Line printer", 40));
    }
}

// End goes to the last printer offered, so with 300 records the pick shows where the list stops:
// "Printer 250", not "Printer 300".
TEST_F(PrinterSetUp, TheListOffersTheFirst250Printers) {
    std::vector<PRINTINFO> printers;
    for (int number = 1; number <= 300; ++number) {
        printers.push_back({"Printer " + std::to_string(number), "\x1b", ""});
    }
    make_printers(printers);
    run("<F2><End><Enter><F10>");
    EXPECT_EQ(record().CRNTPRINTER().PRINTERNAME, padded("Printer 250", 40));
}

// The words shown for a blank name belong to the display only: 40 blanks are stored as the name.
// The codes are stored as well, although the panel hides them.
TEST_F(PrinterSetUp, APickedBlankNameIsStoredAsItIs) {
    make_printers({{"First", "\x0f", "\x12"}, {"", "\x1b\x0f", "\x12"}});
    run("<F2><Down><Enter><F10>");
    ASSERT_EQ(seen_.size(), 4U);
    EXPECT_EQ(seen_[3].name(), padded("<no printer selected>", 40));
    EXPECT_EQ(text_of(record().CRNTPRINTER()), text_of(as_read({"", "\x1b\x0f", "\x12"})));
    EXPECT_EQ(stored_current().printernam, std::string(40, ' '));
    EXPECT_EQ(stored_current().compon, padded("027015", 30));
}

// The second Enter comes without a Down. A list that reopened on the earlier pick would store the
// third printer, so getting the first one back proves where it opens.
TEST_F(PrinterSetUp, EachListOpensOnTheFirstPrinterAndTheLastPickCounts) {
    make_printers(three_printers);
    run("<F2><Down><Down><Enter><F2><Enter><F10>");
    EXPECT_EQ(text_of(record().CRNTPRINTER()), text_of(as_read(three_printers[0])));
}

// --- The install step ---------------------------------------------------

using zarn::testing::Ran;
using zarn::testing::run_command;

// The table as python3-dbfread reads it: its fields, then one line per record.
constexpr const char* dbfread_script = R"(
import sys
import dbfread
table = dbfread.DBF(sys.argv[1], encoding="cp437", char_decode_errors="strict")
for field in table.fields:
    print("field", field.name, field.type, field.length, field.decimal_count)
print("records", table.header.numrecords)
for record in table:
    print(record["PRINTERNAM"], "|", record["COMPON"], "|", record["COMPOFF"])
)";

class PrinterInstall : public ::testing::Test {
protected:
    // The tests work on a copy of the shipped definitions, so those that overwrite
    // data/Printers.txt leave the original alone. The folder must exist first, because copy_file
    // does not create it.
    PrinterInstall() {
        std::filesystem::create_directory(temp_.host("data"));
        std::filesystem::copy_file(std::string(ZARN_DATA_DIR) + "/Printers.txt",
                                   temp_.host("data/Printers.txt"));
    }

    Ran install() const {
        return run_command({ZARN_INSTALL_PATH, temp_.host("home"), "--data", temp_.host("data")},
                           temp_.root());
    }

    // The name is matched as the file system matches it. KeepsThePrinterTableAnInstallationHas
    // needs a case-sensitive one, where PRINTERS.DBF does not count as Printers.dbf.
    bool installed(std::string_view name) const {
        return std::filesystem::exists(temp_.host("home/ZARN/" + std::string(name)));
    }

    zarn::testing::TempSystem temp_;
};

TEST_F(PrinterInstall, MakesPrintersDbfFromTheShippedDefinitions) {
    const Ran installing = install();
    ASSERT_EQ(installing.exit_code, 0) << installing.output;
    EXPECT_FALSE(installed("Printers.txt"));
    ASSERT_TRUE(installed("Printers.dbf"));
    const Ran read = run_command(
        {ZARN_INTEROP_PYTHON, "-c", dbfread_script, temp_.host("home/ZARN/Printers.dbf")},
        temp_.root());
    ASSERT_EQ(read.exit_code, 0) << read.output;
    // dbfread strips the blank fill from character fields, so names and codes appear at their own
    // length. Python's print puts one space between its items, which is why an empty field leaves
    // two spaces in a row.
    EXPECT_EQ(read.output,
              "field PRINTERNAM C 40 0\n"
              "field COMPON C 30 0\n"
              "field COMPOFF C 30 0\n"
              "records 5\n"
              "Epson ESC/P dot matrix | 027015 | 018\n"
              "IBM Proprinter | 015 | 018\n"
              "HP PCL laser | 027040115049054046054055072 | 027040115049048072\n"
              "HP PCL laser, pitch mode | 027038107050083 | 027038107048083\n"
              "Plain text (no control codes) |  | \n");
}

// The existing table has its name in capitals and holds plain text, so the installer must
// recognise it whatever the case and leave its content as it is. A second table under the usual
// spelling would also be a failure.
TEST_F(PrinterInstall, KeepsThePrinterTableAnInstallationHas) {
    std::filesystem::create_directories(temp_.host("home/ZARN"));
    temp_.write_file("home/ZARN/PRINTERS.DBF", "the installation's own");
    const Ran installing = install();
    ASSERT_EQ(installing.exit_code, 0) << installing.output;
    EXPECT_EQ(temp_.read_file("home/ZARN/PRINTERS.DBF"), "the installation's own");
    EXPECT_FALSE(installed("Printers.dbf"));
}

TEST_F(PrinterInstall, ReadsCommentsBlankLinesAndLineEnds) {
    // Carriage returns, blanks around the name and runs of blanks between numbers must all
    // disappear, while the blank inside "Spaced name" stays. The second printer has exactly ten
    // values, the most allowed, and includes both ends of the byte range, 0 and 255.
    temp_.write_file("data/Printers.txt",
                     "# a comment\r\n\r\n   \n  Spaced name  |  27   15 |18\r\n"
                     "Ten | 0 1 2 3 4 5 6 7 8 255 | \n"
                     "No codes||\n");
    const Ran installing = install();
    ASSERT_EQ(installing.exit_code, 0) << installing.output;
    const Ran read = run_command(
        {ZARN_INTEROP_PYTHON, "-c", dbfread_script, temp_.host("home/ZARN/Printers.dbf")},
        temp_.root());
    // The search starts at the record count, so a comment or blank line taken for a printer would
    // show as more than 3. A failed read also ends here, with its output shown.
    EXPECT_NE(read.output.find("records 3\n"
                               "Spaced name | 027015 | 018\n"
                               "Ten | 000001002003004005006007008255 | \n"
                               "No codes |  | \n"),
              std::string::npos)
        << read.output;
}

// "0027" is refused although its value would fit a byte, so the form of a number counts as well as
// its range. The last case has eleven values, one more than a control string may hold.
TEST_F(PrinterInstall, RefusesALineThatIsNoDefinition) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"Epson", "expected \"name | on | off\""},
        {"Epson | 27 15", "expected \"name | on | off\""},
        {"Epson | 27 | 15 | 18", "expected \"name | on | off\""},
        {" | 27 15 | 18", "a printer's name takes 1 to 40 characters"},
        {"An exceedingly long printer name, 41 chars | 15 | 18",
         "a printer's name takes 1 to 40 characters"},
        {"Epson\x7f | 15 | 18", "a printer's name is printable ASCII"},
        {"Epson | 256 | 18", "\"256\" is no byte value"},
        {"Epson | 27 0x0F | 18", "\"0x0F\" is no byte value"},
        {"Epson | 27 | -1", "\"-1\" is no byte value"},
        {"Epson | 0027 | 18", "\"0027\" is no byte value"},
        {"Epson | 1 2 3 4 5 6 7 8 9 10 11 | 18", "a control string holds at most 10 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove_all(temp_.host("home"));
        temp_.write_file("data/Printers.txt", std::string("Good | 15 | 18\n") + c.line + "\n");
        const Ran installing = install();
        EXPECT_EQ(installing.exit_code, 1);
        EXPECT_NE(installing.output.find("Printers.txt, line 2: " + std::string(c.problem)),
                  std::string::npos)
            << installing.output;
        EXPECT_FALSE(installed("Printers.dbf"));
    }
}

}  // namespace
}  // namespace zarn::setup
