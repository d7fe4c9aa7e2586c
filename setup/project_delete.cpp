// A project deleted: behind the deletion password and a second question,
// the files of its three data directories are erased, the directories
// removed, and, when nothing of the project's directory is left (also when
// it was never there), its record removed and the current project carried
// along.
//
// The password is the setting DELETE_PASSWORD_HASH, a crypt(3) hash (as
// mkpasswd makes one). An empty or missing hash never matches, so without
// one no project can be deleted; Esc at the prompt gives the empty entry,
// which matches no hash either.

#include <cstdint>
#include <string>

#include "common/entry_checks.h"
#include "common/globals.h"
#include "common/matching_files.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "setup/project_steps.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::setup {

namespace {

constexpr std::string_view password_setting = "DELETE_PASSWORD_HASH";

constexpr std::string_view wrong_password = "Password does not match.  ";
constexpr std::string_view not_deleted =
    "An error occurred while deleting this project.  Check for subdirectories and read-only "
    "files.  ";

void alert_message(std::uint16_t column, std::uint16_t row, std::string_view text,
                   std::uint16_t width) {
    const common::FBATTRREC alert = colours(common::ALERT);
    common::POPMESS(column, row, alert.FG, alert.BG, text, width);
}

bool deletion_confirmed() {
    const common::FBATTRREC frame = colours(common::FRAME);
    toolkit::MKWIN(20, 15, 40, 17, frame.FG, frame.BG, toolkit::frame::single);
    const bool confirmed = common::YES(22, 16, "Are you sure");
    toolkit::RMWIN();
    return confirmed;
}

// The current project follows its record: none when it was the one removed,
// one number lower when it came after it.
void carry_current_project(std::int32_t removed) {
    common::PROJINFO project = common::GLOBALS->CRNTPROJ();
    if (project.PROJNUM == removed) {
        const bool printer_selected = project.PRINTERSELECTED;
        project = common::PROJINFO{};
        project.PRINTERSELECTED = printer_selected;
    } else if (project.PROJNUM > removed) {
        --project.PROJNUM;
    } else {
        return;
    }
    common::GLOBALS->set_CRNTPROJ(project);
}

}  // namespace

void DELETEPROJECT(ProjectTable& table, std::int32_t& browsed) {
    if (browsed <= 0) return;
    if (!common::password_given(20, 16, password_setting)) {
        alert_message(20, 15, wrong_password, 30);
        return;
    }
    if (!deletion_confirmed()) return;

    const std::string directory = toolkit::STRIP('B', ' ', field_text(table, "PROJDIR"));
    // Only a real directory directly below the system directory has its tree
    // erased: a name from the table could lead elsewhere. A project whose
    // directory is missing (moved, lost, or never made) has nothing to erase.
    if (is_project_directory(directory)) {
        const std::string data_directories[] = {
            directory + "\\" + std::string(common::INPUTDATADIR),
            directory + "\\" + std::string(common::LOADDATADIR),
            directory + "\\" + std::string(common::SEASONDATADIR)};
        for (const std::string& data : data_directories) {
            common::DELETEMATCHINGFILES(data, "*.*");
        }
        // Each removal is tried whatever the others gave; what is left shows
        // below.
        for (const std::string& data : data_directories) dos::remove_directory(data);
        dos::remove_directory(directory);
    }

    if (project_entry_remains(directory)) {
        alert_message(10, 10, not_deleted, 60);
    } else {
        table.result = engine::TB_RMVREC(table.handle, browsed);
        common::REPORTTABRIXERROR(table.result);
        if (table.result == engine::SUCCESS) carry_current_project(browsed);
    }
    SHOWCURRENTPROJECT();
    browsed = common::MIN(browsed, record_count(table));
}

}  // namespace zarn::setup
