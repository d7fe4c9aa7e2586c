// A new project: its five texts typed in a form, its record appended to
// "ProjInfo.dbf", then its directory tree and its empty tables made.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "common/reporters.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/presenter.h"
#include "platform/runtime_error.h"
#include "setup/project_steps.h"
#include "setup/project_tables.h"
#include "toolkit/dates.h"
#include "toolkit/forms.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::setup {

namespace {

namespace key = platform::key;

// Goes to FIELD_RULES for field 1 alone, the directory; the other four fields get no character
// set.
constexpr std::string_view letters_and_digits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The help texts are padded to one common length, so that a short one covers all of a longer one
// shown before it on row 25.
constexpr int message_length = 79;
constexpr int wulk_length = 5;
// "CrntProj.dbf" keeps a project's number in three digits.
constexpr std::int32_t last_project_number = 999;

constexpr std::string_view no_directory_name = "You must enter the name of the project directory.";
constexpr std::string_view directory_exists =
    "Sorry, a project directory by this name has already been created.";
constexpr std::string_view too_many_projects =
    "Sorry, no more than 999 projects can be kept.  Delete one to add another.";

// The texts of the form, each bound to one of its fields.
struct NewProject {
    std::string directory;
    std::string wulk;
    std::string district;
    std::string division;
    std::string name;
};

// `up` and `down` hold field ids, which count from 1, not indexes into form_fields. The links form
// a ring: up from field 1 goes to 5, and down from 5 goes back to 1.
struct FormField {
    int up = 0;
    int down = 0;
    int column = 0;
    int row = 0;
    std::string_view picture;
    std::string_view message;
};

// Left and right go where up and down go.
constexpr std::array<FormField, 5> form_fields = {{
    {5, 2, 35, 15, "!!!!!!!!",
     "Enter an 8 character project description, no spaces or special characters"},
    {1, 3, 62, 15, "#####", "Enter the project's Water Use Location Key (WULK) number"},
    {2, 4, 31, 16, "********************", "Enter the District name"},
    {3, 5, 31, 17, "********************", "Enter the Division name"},
    {4, 1, 30, 18, "********************", "Enter the complete Project name"},
}};

// The form writes into the strings of `project` itself, so `project` has to outlive the form run
// that follows; run_form reads the typed directory straight from it.
void build_form(NewProject& project) {
    const common::FBATTRREC help = colours(common::HELP);
    toolkit::CREATE_TABLES(1);
    toolkit::ACTIVATE_TABLE(1);
    toolkit::CREATE_FIELDS(static_cast<int>(form_fields.size()));
    toolkit::SET_MESSAGE_COLORS(help.FG, help.BG);
    toolkit::SET_DEFAULT_RULES(toolkit::ERASEDEFAULT);
    // Paired with form_fields by index, so both lists must keep one order: directory, WULK,
    // district, division, name. A swap would store one text under another's label.
    const std::array<std::string*, 5> texts = {&project.directory, &project.wulk, &project.district,
                                               &project.division, &project.name};
    for (std::size_t i = 0; i < form_fields.size(); ++i) {
        const FormField& field = form_fields[i];
        const int id = static_cast<int>(i) + 1;
        toolkit::ADD_FIELD(id, field.up, field.down, field.up, field.down, field.column, field.row);
        toolkit::STRING_FIELD(id, *texts[i], field.picture);
        toolkit::ADD_MESSAGE(id, 1, 25, toolkit::PADLEFT(field.message, message_length));
    }
    toolkit::FIELD_RULES(1, toolkit::ERASEDEFAULT, letters_and_digits);
}

// The new record will be the last one, so its number is also the total: with three projects in the
// table the box reads "Project number 4 of 4".
void draw_new_project_box(std::int32_t number) {
    const common::FBATTRREC fixed = colours(common::STATIC);
    const common::FBATTRREC status = colours(common::STATUS);
    toolkit::FBOX(10, 12, 70, 19, fixed.FG, fixed.BG, toolkit::frame::single);
    const std::string number_text = toolkit::INT_TO_STR(number);
    toolkit::WRITEAT(12, 13, status.FG, status.BG,
                     "Project number " + number_text + " of " + number_text);
    // The labels must leave the columns of form_fields free. This text is 47 characters long from
    // column 15, so it ends at column 61, just before the WULK field at 62.
    toolkit::WRITEAT(15, 15, fixed.FG, fixed.BG, "Project directory:              Project WULK#: ");
    toolkit::WRITEAT(15, 16, fixed.FG, fixed.BG, "District name:");
    toolkit::WRITEAT(15, 17, fixed.FG, fixed.BG, "Division name:");
    toolkit::WRITEAT(15, 18, fixed.FG, fixed.BG, "Project name: ");
}

void alert_box(int column, int row, std::string_view text) {
    const common::FBATTRREC alert = colours(common::ALERT);
    toolkit::TEMPMESSAGEBOX(column, row, alert.FG, alert.BG, toolkit::frame::single, text);
}

// Whatever other key ends the form counts as saving it.
bool is_cancel(int ending) { return ending == key::escape || ending == key::mouse_second_button; }

// Runs the form until it is cancelled or saved with a directory name; true
// when saved.
bool run_form(NewProject& project) {
    for (;;) {
        const int ending = toolkit::PROCESS_INPUT();
        if (is_cancel(ending)) return false;
        // Only the directory is checked; the other four texts may stay empty. An unusable name
        // brings the same alert as an empty one, and the form runs again.
        if (is_plain_project_name(project.directory)) return true;
        alert_box(15, 21, no_directory_name);
    }
}

// The seven fields the form gives a new record; the month seasons stay as
// the buffer holds them, marked as not yet set.
void put_new_project(ProjectTable& table, const NewProject& project) {
    // "10" makes October the start of the reporting year until the season setup changes it.
    const std::array<std::pair<std::string_view, std::string_view>, 7> values = {{
        {"PROJDIR", project.directory},
        {"PROJWULK", project.wulk},
        {"PROJNAME", project.name},
        {"DISTNAME", project.district},
        {"DIVNAME", project.division},
        {"STARTMONTH", "10"},
        {"SEASONSSET", "F"},
    }};
    for (const auto& [name, value] : values) {
        char type = ' ';
        engine::TB_PUTVALUE(table.handle, name, type, table.record, value);
    }
}

// A failure ends the program with the DOS code, so callers have no result to test.
void make_directory_or_end(const std::string& path) {
    const int result = dos::make_directory(path);
    if (result != dos::code::success) platform::runtime_error_end(result);
}

}  // namespace

// Works in a fixed order: the number limit, the form, the test for an existing entry, the append,
// and only then the directories and tables. `browsed` moves to the new number early, so each later
// path that adds nothing puts the old number back.
void ADDPROJECT(ProjectTable& table, std::int32_t& browsed) {
    // Records count from 1 and an append lands behind the last one. With 998 records the new
    // number is 999 and still allowed; with 999 it is 1000 and refused.
    const std::int32_t new_number = record_count(table) + 1;
    if (new_number > last_project_number) {
        alert_box(10, 10, too_many_projects);
        return;
    }
    const common::FBATTRREC help = colours(common::HELP);
    const common::FBATTRREC background = colours(common::BACKGROUND);
    toolkit::WRITEAT(1, 1, help.FG, help.BG,
                     "Press ESC to cancel, F10 to save new project, ENTER to select");
    toolkit::clear_row(24, background.FG, background.BG);

    const std::int32_t kept = browsed;
    browsed = new_number;
    NewProject project;
    build_form(project);
    draw_new_project_box(new_number);
    const bool saved = run_form(project);
    // The name gets its final spelling before the test for an existing entry, so that the test,
    // the record and the directory all use the same one.
    project.directory = toolkit::UPPER(toolkit::FIRST(8, project.directory));
    // PADRIGHT sets the text to the right and fills in front of it: "42" becomes "00042".
    project.wulk = toolkit::PADRIGHT(project.wulk, wulk_length, '0');

    if (!saved) {
        browsed = kept;
        return;
    }
    // This looks at the disk, not at the records of the table. It has to come before the append,
    // because a name already taken would otherwise fail in make_directory_or_end, with the record
    // already written.
    if (project_entry_exists(project.directory)) {
        alert_box(10, 10, directory_exists);
        browsed = kept;
        return;
    }
    put_new_project(table, project);
    table.result = engine::TB_PUTREC(table.handle, engine::DBAPPEND, table.record);
    if (table.result != engine::SUCCESS) {
        // The buffer holds the unsaved project: the record shown before
        // comes back.
        common::REPORTTABRIXERROR(table.result);
        browsed = kept;
        // Needs the restored number. If the table was empty that number is 0, and the buffer
        // becomes a blank record again.
        read_record(table, browsed);
        return;
    }
    MAKEPROJECTDIRS(project.directory);
}

void MAKEPROJECTDIRS(std::string_view directory) {
    // Today as "MM/YY": the year's last two digits follow the separator.
    const std::string month_year =
        toolkit::JULIAN_TO_DATE(toolkit::TODAY_IN_JULIAN(), toolkit::DateForm::MMYY);
    // For "07/94" this takes the two characters from index 3, "94".
    const std::string year = month_year.substr(3, 2);

    const std::string base(directory);
    // The project directory comes first, since the three others are made inside it.
    make_directory_or_end(base);
    for (const std::string_view below :
         {common::INPUTDATADIR, common::LOADDATADIR, common::SEASONDATADIR}) {
        make_directory_or_end(base + "\\" + std::string(below));
    }
    // The tables follow the directories because their files lie below them. The meter and
    // recreation-use files carry the year in their names; the seasons file does not, so a project
    // has one for all years.
    MAKESEASONSFILE(base);
    MAKEMETERFILE(base, year);
    MAKERECUSEFILE(base, year);
}

}  // namespace zarn::setup
