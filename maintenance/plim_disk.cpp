// Choice 5: the PLIM program diskette. "PLIM.EXE" from the system directory
// and the project's "PLCONFIG.DAT" go to the root of the drive the user
// names, under their own names.

#include <string>

#include "common/globals.h"
#include "common/project_paths.h"
#include "common/safe_copy.h"
#include "maintenance/disk_prompts.h"
#include "maintenance/operations.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"

namespace zarn::maintenance {

namespace {

constexpr const char* program_name = "PLIM.EXE";
constexpr const char* configuration_name = "PLCONFIG.DAT";

constexpr const char* not_configured =
    "You have not configured PLIM for this project.  Access PLIM program using Data Entry(Main "
    "Menu, Option 4) then proceed to PLIM Project Configuration.  Press ENTER to continue.  ";

// One file to the diskette, after what a cut-off copy left there; a failed
// copy is shown, and the operation goes on.
void copy_onto_drive(const std::string& source, const std::string& drive, const char* name) {
    dos::remove_stale_temporaries(drive + ":\\");
    const int copied = common::copy_to_diskette(source, drive + ":\\" + name);
    if (copied != 0) show_copy_error(copied);
}

}  // namespace

void MAKEPLIMDISK() {
    set_prompt_colours();
    // The entry is used as typed: a drive that is no drive of the
    // installation fails the copy, which says so.
    const std::optional<std::string> drive = ask_disk_drive();
    if (!drive) return;

    // The program lies in the current directory, the system directory.
    std::string current;
    dos::get_current_directory(0, current);
    copy_onto_drive(current + "\\" + program_name, *drive, program_name);

    const std::string configuration = common::INPUTPATH() + "\\" + configuration_name;
    if (toolkit::EXIST(configuration)) {
        copy_onto_drive(configuration, *drive, configuration_name);
    } else {
        show_message(common::ALERT, not_configured, 40);
    }
}

}  // namespace zarn::maintenance
