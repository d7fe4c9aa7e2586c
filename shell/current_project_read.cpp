#include "shell/current_project_read.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/current_project.h"
#include "common/globals.h"
#include "common/reporters.h"
#include "engine/tbxdbf.h"
#include "shell/shell_state.h"
#include "toolkit/files.h"
#include "toolkit/strings.h"

namespace zarn::shell {

namespace {

// Room for the longest record a table can have: the header stores the
// record length in 16 bits.
constexpr std::size_t largest_record = 0xFFFF;

// No current project; the printer is left as it is.
void SETNULLPROJ() {
    common::PROJINFO project;
    project.PROJNUM = -1;
    GLOBALS().set_CRNTPROJ(project);
}

// The field's text in the record, whole width; a field that cannot be read
// gives what the engine left in the text.
std::string field(engine::DFILE table, std::string_view name, std::span<const std::uint8_t> rec) {
    char type = ' ';
    std::string value;
    engine::TB_VALUE(table, name, type, rec, value);
    return value;
}

void take_record(engine::DFILE table, std::span<const std::uint8_t> rec) {
    common::PROJINFO project;
    project.PROJNUM = toolkit::STR_TO_LONG(field(table, "PROJNUM", rec));
    project.PROJDIR = field(table, "PROJDIR", rec);
    project.PROJWULK = field(table, "PROJWULK", rec);
    project.PROJNAME = field(table, "PROJNAME", rec);
    project.DISTNAME = field(table, "DISTNAME", rec);
    project.DIVNAME = field(table, "DIVNAME", rec);
    project.PRINTERSELECTED = field(table, "PRINTERSEL", rec) == "T";
    GLOBALS().set_CRNTPROJ(project);
    if (!project.PRINTERSELECTED) return;

    common::PRINTINFO printer;
    printer.PRINTERNAME = field(table, "PRINTERNAM", rec);
    printer.COMPRESSEDON = common::UNPACKPRINTSTRING(field(table, "COMPON", rec));
    printer.COMPRESSEDOFF = common::UNPACKPRINTSTRING(field(table, "COMPOFF", rec));
    GLOBALS().set_CRNTPRINTER(printer);
}

}  // namespace

bool project_is_current(const common::PROJINFO& project) { return project.PROJNUM > 0; }

void READCRNTPROJINFO() {
    GLOBALS().set_CRNTPRINTER(common::PRINTINFO{});
    if (!toolkit::EXIST(common::CRNTPROJFNAME) || !toolkit::EXIST(common::PROJINFOFNAME)) {
        SETNULLPROJ();
        common::WRITECRNTPROJINFO(GLOBALS());
        return;
    }
    // A failed open leaves the handle nil, and the read and the close of a
    // nil handle fail (506): the no-project state, and the close's result
    // shown after the open's.
    engine::DFILE table;
    common::REPORTTABRIXERROR(engine::TB_OPENDBF(common::CRNTPROJFNAME, engine::TBLSINGLE, table));
    std::vector<std::uint8_t> rec(largest_record);
    std::int16_t status = 0;
    if (engine::TB_GETREC(table, 1, rec, status) == engine::SUCCESS) {
        take_record(table, rec);
    } else {
        SETNULLPROJ();
    }
    common::REPORTTABRIXERROR(engine::TB_CLOSEDBF(table));
}

}  // namespace zarn::shell
