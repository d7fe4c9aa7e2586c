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

#include "common/globals.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/password.h"
#include "platform/runtime_error.h"
#include "platform/settings.h"
#include "setup/project_setup.h"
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

// Read-only, hidden, system and archive: every file, but no directory and no
// volume label.
constexpr std::uint8_t every_file = dos::attribute::read_only | dos::attribute::hidden |
                                    dos::attribute::system | dos::attribute::archive;

void alert_message(std::uint16_t column, std::uint16_t row, std::string_view text,
                   std::uint16_t width) {
    const common::FBATTRREC alert = colours(common::ALERT);
    common::POPMESS(column, row, alert.FG, alert.BG, text, width);
}

bool password_given() {
    const std::string typed =
        toolkit::READ_PASSWORD(20, 16, 10, "Password ", toolkit::frame::single, "");
    return platform::password_matches(typed, platform::settings().get(password_setting));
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
    if (!password_given()) {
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
        for (const std::string& data : data_directories) DELETEMATCHINGFILES(data, "*.*");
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

// A file found that cannot be erased (a read-only one) ends the program with
// the run-time error; a directory that cannot be searched has nothing to
// erase.
void DELETEMATCHINGFILES(std::string_view dir, std::string_view mask) {
    const std::string directory(dir);
    dos::DirectorySearch search;
    dos::FoundEntry found;
    for (int result = search.first(directory + "\\" + std::string(mask), every_file, found);
         result == dos::code::success; result = search.next(found)) {
        const int erased = dos::erase_file(directory + "\\" + found.name);
        if (erased != dos::code::success) platform::runtime_error_end(erased);
    }
}

}  // namespace zarn::setup
