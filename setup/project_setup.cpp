// Setup's operation 1: the projects of "ProjInfo.dbf" browsed one at a time,
// one of them made the current project of the shared record, new ones added
// and old ones deleted; on the way out the current project and printer go to
// "CrntProj.dbf" for the shell and the report programs.

#include "setup/project_setup.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/current_project.h"
#include "common/globals.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "platform/presenter.h"
#include "setup/project_steps.h"
#include "setup/project_tables.h"
#include "setup/setup_entry.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::setup {

namespace {

namespace key = platform::key;

constexpr std::string_view no_project_yet =
    "You must first create a project.  Press ENTER to continue.  ";
constexpr std::string_view leave_without_project =
    "Current project not specified, do you still want to exit";

// The five texts of a project, with the lengths CRNTPROJ keeps of them.
struct ProjectText {
    std::string_view field;
    int length = 0;
};
// SELECTPROJECT pairs these entries with its targets by index, so a change of order here needs the
// same change there.
constexpr std::array<ProjectText, 5> project_texts = {{
    {"PROJDIR", 8},
    {"PROJWULK", 5},
    {"PROJNAME", 20},
    {"DISTNAME", 20},
    {"DIVNAME", 20},
}};

void write_static(int row, const std::string& text) {
    const common::FBATTRREC fixed = colours(common::STATIC);
    toolkit::WRITEAT(15, row, fixed.FG, fixed.BG, text);
}

// Rows `first` to `first + 3` of a project box: directory and WULK number,
// district, division and project name.
void write_project_rows(int first, std::string_view directory, std::string_view wulk,
                        std::string_view district, std::string_view division,
                        std::string_view name) {
    // Padding the directory to 8 keeps the WULK label in one column: "PROJ1" is followed by three
    // extra blanks.
    write_static(first, "Project directory: " + toolkit::PADLEFT(directory, 8) +
                            "     Project WULK#: " + std::string(wulk));
    write_static(first + 1, "District name: " + std::string(district));
    write_static(first + 2, "Division name: " + std::string(division));
    write_static(first + 3, "Project name: " + std::string(name));
}

// The lower box: record `number` of the buffer, or nothing for 0.
void SHOWPROJECTRECORD(const ProjectTable& table, std::int32_t number) {
    const common::FBATTRREC background = colours(common::BACKGROUND);
    // Cleared before the test for 0, so that the box of a deleted last project does not stay on
    // the screen.
    toolkit::CLEARTEXT(10, 12, 70, 19, background.FG, background.BG);
    if (number <= 0) return;
    const common::FBATTRREC fixed = colours(common::STATIC);
    const common::FBATTRREC status = colours(common::STATUS);
    toolkit::FBOX(10, 12, 70, 19, fixed.FG, fixed.BG, toolkit::frame::single);
    toolkit::WRITEAT(12, 13, status.FG, status.BG,
                     "Project number " + toolkit::INT_TO_STR(number) + " of " +
                         toolkit::INT_TO_STR(record_count(table)));
    // The texts come from the buffer, while `number` only feeds the heading. The caller must
    // already have read that record.
    write_project_rows(15, field_text(table, "PROJDIR"), field_text(table, "PROJWULK"),
                       field_text(table, "DISTNAME"), field_text(table, "DIVNAME"),
                       field_text(table, "PROJNAME"));
}

// Record `number` of the buffer becomes the current project; the printer
// choice stays as it is.
void SELECTPROJECT(const ProjectTable& table, std::int32_t number) {
    // This is a copy: the shared record changes only when set_CRNTPROJ stores it back, and members
    // not set here return with their old values.
    common::PROJINFO project = common::GLOBALS->CRNTPROJ();
    project.PROJNUM = number;
    std::array<std::string*, 5> targets = {&project.PROJDIR, &project.PROJWULK, &project.PROJNAME,
                                           &project.DISTNAME, &project.DIVNAME};
    for (std::size_t i = 0; i < project_texts.size(); ++i) {
        *targets[i] =
            toolkit::FIRST(project_texts[i].length, field_text(table, project_texts[i].field));
    }
    common::GLOBALS->set_CRNTPROJ(project);
}

// The start record: the current project when it is a record of the table,
// else the last record (0 for an empty table).
std::int32_t start_record(std::int32_t count) {
    // A number left over from a longer table falls back to the end: current project 5 in a table
    // of 3 records starts the browse at 3.
    const std::int32_t current = common::GLOBALS->CRNTPROJ().PROJNUM;
    return current >= 1 && current <= count ? current : count;
}

// The loop relies on the buffer holding record `browsed` whenever it comes round, because drawing
// and selecting both take their texts from there. Each key that moves `browsed` therefore also
// sees to the buffer. In an empty table `browsed` is 0 and the buffer is blank.
void BROWSEPROJECTS(ProjectTable& table) {
    CLEAR();
    std::int32_t browsed = start_record(record_count(table));
    DRAWPROJECTHELP(record_count(table));
    SHOWCURRENTPROJECT();
    read_record(table, browsed);
    bool done = false;
    while (!done) {
        SHOWPROJECTRECORD(table, browsed);
        // Taken anew in each round, since Insert and Del can change it.
        const std::int32_t count = record_count(table);
        switch (toolkit::GETKEY()) {
            case key::home:
                // Gives 1, or 0 when the table is empty.
                browsed = common::MIN(count, 1);
                read_record(table, browsed);
                break;
            case key::end:
                browsed = count;
                read_record(table, browsed);
                break;
            case key::page_up:
                // The inner MIN is the lowest position allowed, 1 or, for an empty table, 0. From
                // record 1 this gives MAX(1, 0) = 1, so the browse stops there and does not wrap.
                browsed = common::MAX(common::MIN(1, count), browsed - 1);
                read_record(table, browsed);
                break;
            case key::page_down:
                // Stops at the last record; in an empty table MIN(0, 1) keeps it at 0.
                browsed = common::MIN(count, browsed + 1);
                read_record(table, browsed);
                break;
            case key::insert:
                // No read follows here. After an append the buffer already holds the new record,
                // after a cancel it was not touched, and after a failed append ADDPROJECT has read
                // the old record again.
                ADDPROJECT(table, browsed);
                DRAWPROJECTHELP(record_count(table));
                break;
            case key::del:
                DELETEPROJECT(table, browsed);
                // The deletion may have changed `browsed` or the records, so the buffer is read
                // again whatever the outcome.
                read_record(table, browsed);
                DRAWPROJECTHELP(record_count(table));
                break;
            case key::enter:
            case key::ctrl_letter('N'):
            case key::mouse_first_button:
                // 0 means an empty table. Selecting then would store blank texts and project
                // number 0 in the shared record.
                if (browsed > 0) {
                    SELECTPROJECT(table, browsed);
                    SHOWCURRENTPROJECT();
                    DRAWPROJECTHELP(count);
                } else {
                    const common::FBATTRREC error = colours(common::ERROR);
                    common::POPMESS(20, 15, error.FG, error.BG, no_project_yet, 40);
                }
                break;
            case key::escape:
            case key::mouse_second_button:
            case key::f10:
                // With a current project set, the left side is true and the question is not asked.
                // Otherwise a "no" keeps the loop running.
                done = common::GLOBALS->CRNTPROJ().PROJNUM > 0 ||
                       common::YES(10, 15, leave_without_project);
                break;
            default:
                break;
        }
    }
}

}  // namespace

std::int32_t record_count(const ProjectTable& table) {
    std::int32_t count = 0;
    engine::TB_RECCOUNT(table.handle, count);
    return count;
}

void read_record(ProjectTable& table, std::int32_t number) {
    std::int16_t status = 0;
    table.result = engine::TB_GETREC(table.handle, number, table.record, status);
    // Keeps the buffer's length and fills it with blanks. The first byte of a dBASE record is its
    // deletion mark, and a blank there means a live record. Results other than TBEEOF do not blank
    // the buffer; they stay in table.result.
    if (table.result == engine::TBEEOF) table.record.assign(table.record.size(), ' ');
}

std::string field_text(const ProjectTable& table, std::string_view name) {
    char type = ' ';
    std::string value;
    engine::TB_VALUE(table.handle, name, type, table.record, value);
    return value;
}

// Needs a bound shared record, which SETUPPROJECT tests before anything is drawn.
common::FBATTRREC colours(common::LOGICALATTRS role) { return common::GLOBALS->ATTR(role); }

void DRAWPROJECTHELP(std::int32_t count) {
    const common::FBATTRREC help = colours(common::HELP);
    // PAD80 fills out the row, so that a shorter help text wipes the longer one it replaces.
    const auto write_row = [&help](int row, std::string_view text) {
        toolkit::WRITEAT(1, row, help.FG, help.BG, common::PAD80(text));
    };
    if (count > 0) {
        write_row(1, "Press ENTER to select, F10 or Esc to exit, Del to delete");
        write_row(24, "Use PgDn, PgUp, Home, and End to browse project directories");
        write_row(25, "Press ENTER to select project, Use Insert (Ins) to create a new project");
    } else {
        write_row(1, "Press Esc to return to main menu");
        write_row(25,
                  "No projects have been defined, Use Insert (Ins) to create a project directory");
    }
}

// Reads the shared record and not the table's buffer, so browsing leaves this box alone until a
// project is selected.
void SHOWCURRENTPROJECT() {
    const common::FBATTRREC status = colours(common::STATUS);
    toolkit::FBOX(10, 4, 70, 10, status.FG, status.BG, toolkit::frame::single);
    toolkit::WRITEAT(12, 5, status.FG, status.BG, "Current project");
    const common::PROJINFO project = common::GLOBALS->CRNTPROJ();
    write_project_rows(6, project.PROJDIR, project.PROJWULK, project.DISTNAME, project.DIVNAME,
                       project.PROJNAME);
}

// Creates the project table on first use, keeps it open for the whole browse and closes it before
// the current project is written out.
void SETUPPROJECT() {
    // The main block runs an operation only on a bound shared record.
    if (!common::GLOBALS) return;
    if (!toolkit::EXIST(common::PROJINFOFNAME)) CREATEPROJINFOFILE();
    ProjectTable table;
    table.result = engine::TB_OPENDBF(common::PROJINFOFNAME, engine::TBLSINGLE, table.handle);
    if (table.result == engine::SUCCESS) {
        std::uint16_t record_length = 0;
        std::uint8_t day = 0;
        std::uint8_t month = 0;
        std::uint8_t year = 0;
        std::int16_t field_count = 0;
        engine::FIELDS fields;
        // Only the record length is used; the other results are there because the call asks for
        // them.
        engine::TB_GETINFO(table.handle, record_length, day, month, year, field_count, fields);
        // Must come before the first read_record, whose blank fill takes over the size the buffer
        // has.
        table.record.assign(record_length, ' ');
        BROWSEPROJECTS(table);
        common::REPORTTABRIXERROR(engine::TB_CLOSEDBF(table.handle));
    } else {
        common::REPORTTABRIXERROR(table.result);
    }
    // Reached also when the table could not be opened; the shared record is then written as it
    // came in.
    common::WRITECRNTPROJINFO(*common::GLOBALS);
}

}  // namespace zarn::setup
