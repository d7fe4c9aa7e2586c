// The current project and printer at start-up, from "CrntProj.dbf".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/current_project.h"
#include "common/globals.h"
#include "engine/tbxdbf.h"
#include "shell/current_project_read.h"
#include "shell/shell_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"

namespace zarn::shell {
namespace {

common::PROJINFO stored_project(std::int32_t number, bool printer_selected) {
    common::PROJINFO project;
    project.PROJNUM = number;
    project.PROJDIR = "OSSING";
    project.PROJWULK = "40512";
    project.PROJNAME = "Lake Ossing";
    project.DISTNAME = "Marrow District";
    project.DIVNAME = "North Division";
    project.PRINTERSELECTED = printer_selected;
    return project;
}

const common::PRINTINFO stored_printer{"Laser 4", "\x1b\x0f", "\x12"};

class CurrentProjectRead : public ::testing::Test {
protected:
    CurrentProjectRead() {
        // What the record held before must not survive the read.
        common::GLOBALSREC record = GLOBALS();
        record.set_CRNTPROJ(stored_project(9, true));
        record.set_CRNTPRINTER({"left over", "on", "off"});
    }

    // "CrntProj.dbf" as Setup leaves it, written by the shared writer.
    void store(const common::PROJINFO& project, const common::PRINTINFO& printer) {
        common::OwnedGlobals owned;
        owned.view().set_CRNTPROJ(project);
        owned.view().set_CRNTPRINTER(printer);
        common::WRITECRNTPROJINFO(owned.view());
    }

    void make_project_table() { system_.write_file("ZARN/ProjInfo.dbf", "projects"); }

    // A field of record 1 of "CrntProj.dbf" as stored.
    static std::string stored_field(std::string_view name) {
        engine::DFILE table;
        EXPECT_EQ(engine::TB_OPENDBF("CrntProj.dbf", engine::TBLSINGLE, table), 0);
        std::vector<std::uint8_t> rec(1000);
        std::int16_t status = 0;
        EXPECT_EQ(engine::TB_GETREC(table, 1, rec, status), 0);
        char type = ' ';
        std::string value;
        engine::TB_VALUE(table, name, type, rec, value);
        engine::TB_CLOSEDBF(table);
        return value;
    }

    static void expect_no_project() {
        const common::PROJINFO project = GLOBALS().CRNTPROJ();
        EXPECT_EQ(project.PROJNUM, -1);
        EXPECT_EQ(project.PROJDIR, "");
        EXPECT_EQ(project.PROJWULK, "");
        EXPECT_EQ(project.PROJNAME, "");
        EXPECT_EQ(project.DISTNAME, "");
        EXPECT_EQ(project.DIVNAME, "");
        EXPECT_FALSE(project.PRINTERSELECTED);
        EXPECT_FALSE(project_is_current(project));
    }

    static void expect_no_printer() {
        const common::PRINTINFO printer = GLOBALS().CRNTPRINTER();
        EXPECT_EQ(printer.PRINTERNAME, "");
        EXPECT_EQ(printer.COMPRESSEDON, "");
        EXPECT_EQ(printer.COMPRESSEDOFF, "");
    }

    testing::TempSystem system_;
};

TEST_F(CurrentProjectRead, EmptySystemDirectoryGetsTheNoProjectStateWrittenDown) {
    READCRNTPROJINFO();
    expect_no_project();
    expect_no_printer();
    ASSERT_TRUE(system_.exists("ZARN/CrntProj.dbf"));
    EXPECT_EQ(stored_field("PROJNUM"), "000");
    EXPECT_EQ(stored_field("PROJNAME"), std::string(20, ' '));
    EXPECT_EQ(stored_field("PRINTERSEL"), "F");
}

TEST_F(CurrentProjectRead, WithoutAProjectTableTheNamedProjectIsDroppedAndRewritten) {
    store(stored_project(3, true), stored_printer);
    READCRNTPROJINFO();
    expect_no_project();
    expect_no_printer();
    EXPECT_EQ(stored_field("PROJNUM"), "000");
    EXPECT_EQ(stored_field("PROJDIR"), std::string(8, ' '));
}

TEST_F(CurrentProjectRead, StoredProjectAndPrinterAreTakenAsTheTableHoldsThem) {
    store(stored_project(3, true), stored_printer);
    make_project_table();
    READCRNTPROJINFO();
    const common::PROJINFO project = GLOBALS().CRNTPROJ();
    EXPECT_EQ(project.PROJNUM, 3);
    EXPECT_TRUE(project_is_current(project));
    // Text fields keep the blanks that fill them to their width.
    EXPECT_EQ(project.PROJDIR, "OSSING  ");
    EXPECT_EQ(project.PROJWULK, "40512");
    EXPECT_EQ(project.PROJNAME, "Lake Ossing         ");
    EXPECT_EQ(project.DISTNAME, "Marrow District     ");
    EXPECT_EQ(project.DIVNAME, "North Division      ");
    EXPECT_TRUE(project.PRINTERSELECTED);
    const common::PRINTINFO printer = GLOBALS().CRNTPRINTER();
    EXPECT_EQ(printer.PRINTERNAME, "Laser 4" + std::string(33, ' '));
    EXPECT_EQ(printer.COMPRESSEDON, "\x1b\x0f");
    EXPECT_EQ(printer.COMPRESSEDOFF, "\x12");
}

TEST_F(CurrentProjectRead, PrinterNotSelectedLeavesThePrinterEmpty) {
    store(stored_project(3, false), stored_printer);
    make_project_table();
    READCRNTPROJINFO();
    EXPECT_EQ(GLOBALS().CRNTPROJ().PROJNUM, 3);
    EXPECT_FALSE(GLOBALS().CRNTPROJ().PRINTERSELECTED);
    expect_no_printer();
}

TEST_F(CurrentProjectRead, RemovedProjectNumberZeroIsNoCurrentProject) {
    store(stored_project(0, false), {});
    make_project_table();
    READCRNTPROJINFO();
    EXPECT_EQ(GLOBALS().CRNTPROJ().PROJNUM, 0);
    EXPECT_FALSE(project_is_current(GLOBALS().CRNTPROJ()));
}

TEST_F(CurrentProjectRead, TableWithoutRecordsGivesTheNoProjectStateAndIsNotWritten) {
    engine::FIELDS fields;
    ASSERT_EQ(engine::TB_BUILDFIELD("PROJNUM", 'N', 3, 0, fields[0]), 0);
    ASSERT_EQ(engine::TB_CREATEDBF("CrntProj.dbf", 1, fields), 0);
    make_project_table();
    const std::string before = system_.read_file("ZARN/CrntProj.dbf");
    testing::HeadlessScreen screen(system_, "");
    READCRNTPROJINFO();
    expect_no_project();
    EXPECT_EQ(system_.read_file("ZARN/CrntProj.dbf"), before);
    // The open and the close went well: no message.
    EXPECT_EQ(screen.transcript(), "");
}

TEST_F(CurrentProjectRead, TableThatCannotBeOpenedShowsTheOpenAndTheCloseResults) {
    const std::string not_a_table = "\x99" + std::string(63, '\0');
    system_.write_file("ZARN/CrntProj.dbf", not_a_table);
    make_project_table();
    testing::HeadlessScreen screen(system_, "<Enter><Enter>");
    READCRNTPROJINFO();
    expect_no_project();
    EXPECT_EQ(system_.read_file("ZARN/CrntProj.dbf"), not_a_table);
    const std::string transcript = screen.transcript();
    const std::size_t open_message = transcript.find("Invalid operation");
    const std::size_t close_message = transcript.find("DBF file not properly opened");
    ASSERT_NE(open_message, std::string::npos) << transcript;
    ASSERT_NE(close_message, std::string::npos) << transcript;
    EXPECT_LT(open_message, close_message);
    EXPECT_EQ(transcript.find("(key 3)"), std::string::npos);
}

}  // namespace
}  // namespace zarn::shell
