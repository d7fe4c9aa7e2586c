/*
 * Prepares a temporary installation, runs the shell in it from a key script and reads back what
 * the run left. The constructor does the set-up in order, and a test may then change files, the
 * printer or the stored project before run_zarn. The readers look below the same temporary root,
 * so they tell of a run once it has returned.
 */
#include "tests/journeys/shell_journey.h"

#include <stdlib.h>

#include "common/current_project.h"
#include "common/globals.h"
#include "engine/tbxdbf.h"
#include "platform/drives.h"

namespace zarn::testing {

namespace {

// The shell tests only that the project table exists; one field makes it a
// table all the same.
void create_project_table() {
    engine::FIELDS fields{};
    // ASSERT_EQ returns from its function, which a constructor does not allow, so these steps have
    // a void function of their own.
    ASSERT_EQ(engine::TB_BUILDFIELD("PROJDIR", 'C', 8, 0, fields[0]), 0);
    ASSERT_EQ(engine::TB_CREATEDBF("ProjInfo.dbf", 1, fields), 0);
}

}  // namespace

ShellJourney::ShellJourney() {
    program_.link_program(ZARN_SHELL_PATH, "zarn");
    // A derived fixture's constructor runs later and can link a real program under one of these
    // names.
    install_standins(system_.system_dir(),
                     {"setup", "tollamy", "brisken", "haldrun", "Kestrane", "bivrant",
                      "SKARNEL.EXE", "dastrel", "plim", "convert", "load", "Summary", "kelbit"});
    system_.make_directory("ZARN/PROJ1");
    system_.make_directory("ZARN/PROJ1/InpData");
    system_.make_directory("ZARN/PROJ1/LoadData");
    system_.make_directory("ZARN/PROJ1/SeasData");
    // Comes before the table, whose name has no path.
    EXPECT_EQ(dos::drives().change_directory("C:\\ZARN"), 0);
    create_project_table();
    store_current_project(true, compressed_on, compressed_off);
}

void ShellJourney::store_current_project(bool printer_selected, std::string_view on,
                                         std::string_view off) {
    common::PROJINFO project;
    project.PROJNUM = 1;
    project.PROJDIR = "PROJ1";
    project.PROJWULK = "WK01";
    project.PROJNAME = "Lake Orrin";
    project.DISTNAME = "North";
    project.DIVNAME = "Central";
    project.PRINTERSELECTED = printer_selected;
    common::OwnedGlobals globals;
    globals.view().set_CRNTPROJ(project);
    globals.view().set_CRNTPRINTER({"Test printer", std::string(on), std::string(off)});
    common::WRITECRNTPROJINFO(globals.view());
}

int ShellJourney::run_zarn(std::string_view script) {
    program_.write_keys(script);
    return program_.start("ZARN.EXE", {});
}

void ShellJourney::make_printer_not_ready() {
    // The fixture makes no directory no-such-port, so the file cannot be created there. The 1
    // replaces a value already set.
    setenv("ZARN_PRINTER", system_.host("no-such-port/printer.out").c_str(), 1);
}

std::vector<StandinRun> ShellJourney::runs() const {
    return read_standin_runs(system_.host("standin.log"));
}

std::string ShellJourney::printer_bytes() const {
    // A missing file counts as nothing printed.
    return system_.exists("printer.out") ? system_.read_file("printer.out") : std::string();
}

std::string ShellJourney::transcript() const { return program_.transcript(); }

std::string ShellJourney::input_directory() const { return system_.host("ZARN/PROJ1/InpData"); }

// With first = 1, {"W1.OKU", "1234", "16"} passes: three words, the last two of one to five
// digits. "123456" or "-1" fails.
bool is_location(const std::vector<std::string>& words, std::size_t first) {
    if (words.size() != first + 2) return false;
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.empty() || word.size() > 5 ||
            word.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace zarn::testing
