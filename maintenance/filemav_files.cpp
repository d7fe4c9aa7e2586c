// The transfer screen's file operations: copy to the other pane, rename and
// delete, each on a pane given with its mode. A ".DAY" survey file always
// goes with the ".END" file of its name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/globals.h"
#include "common/safe_copy.h"
#include "common/userint3.h"
#include "maintenance/filemav_colours.h"
#include "maintenance/filemav_screen.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/presenter.h"
#include "toolkit/files.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::maintenance::filemav {

namespace {

using namespace colour;

constexpr std::string_view temporary_name = "TEMP.TMP";

bool is_survey_file(std::string_view name) { return toolkit::FILE_EXT(name) == "DAY"; }

// The ".END" partner of a ".DAY" file, in the same directory.
std::string partner_of(std::string_view day_file) {
    return std::string(day_file.substr(0, day_file.size() - 4)) + ".END";
}

// True when anything, a file or a directory, stands under the name.
bool entry_exists(const std::string& path) {
    std::uint8_t attributes = 0;
    return dos::get_attributes(path, attributes) == dos::code::success;
}

// A typed name that can only name a file in the pane's own directory: no
// drive, no directory, no wildcard.
bool is_bare_name(std::string_view typed) {
    return typed.find_first_of(":\\/*?") == std::string_view::npos;
}

}  // namespace

void TransferScreen::show_message(std::string_view text) {
    common::POPMESS(20, 15, yellow, red, text, 40);
}

// Only what the directory itself holds counts as there: a list stops at 100
// names, and a name beyond them must not be overwritten without the
// question. A ".DAY" file and its ".END" file are copied as one set
// (common/safe_copy.h): both are copied whole beside the files already there
// before either replaces its file, so that a failed copy leaves the old pair
// as it was, never a new ".DAY" beside the ".END" of another survey (on a
// full diskette the old pair makes room for the new one when that is the
// only way it fits); what a cut-off copy left under a temporary name in the
// destination goes first.
void TransferScreen::copy_file(DIRLIST& origin, DIRLIST& destination, int mode) {
    const std::string name =
        origin.item(static_cast<std::int16_t>(origin.TOPOFFSET + origin.Y)).NAME;
    const bool survey = is_survey_file(name);
    const std::string partner = toolkit::FILE_NAME(name) + ".END";
    if (toolkit::EXIST(destination.CURRENTPATH + name) ||
        (survey && toolkit::EXIST(destination.CURRENTPATH + partner))) {
        common::SBEEP();
        toolkit::CLEARTEXT(2, 23, 79, 23, grey, black);
        if (!common::YES(5, 23, "The file exists, copy it over")) {
            HELPLINE(mode);
            return;
        }
    }

    dos::remove_stale_temporaries(destination.CURRENTPATH);
    const std::string from = origin.CURRENTPATH + name;
    const std::string to = destination.CURRENTPATH + name;
    const std::string partner_from = origin.CURRENTPATH + partner;
    const std::string partner_to = destination.CURRENTPATH + partner;
    const common::FileCopy pair[] = {{from, to}, {partner_from, partner_to}};
    const std::span<const common::FileCopy> set(pair, survey ? 2 : 1);
    const auto starting = [&](const common::FileCopy& copy) {
        const std::string& file = copy.to == to ? name : partner;
        toolkit::WRITEAT(22, 16, white, blue, "Copying file " + file + "...");
    };
    toolkit::MKWIN(20, 15, 60, 17, white, blue, toolkit::frame::single);
    const bool onto_diskette = &destination != &DL;
    const int result = onto_diskette ? common::copy_set_to_diskette(set, starting)
                                     : common::copy_set(set, starting);
    toolkit::RMWIN();

    if (result != toolkit::copy_result::done) {
        show_message(std::string("There was an error copying file.  Error code ") +
                     (mode == left_origin ? "#" : "") + toolkit::INT_TO_STR(result) +
                     ".  An attempt was made to " + " copy " + origin.CURRENTPATH + name + " to " +
                     destination.CURRENTPATH + name + ".  ");
    } else {
        destination.GETCURRENTDIR();
        destination.QUICKSORT();
        destination.UPDATE();
        origin.GODOWN();
    }
    HELPLINE(mode);
}

// The new name stays in the pane's directory and is a DOS name, or nothing
// is renamed (code 3). A ".DAY" file and its ".END" file are renamed as a
// pair: when either new name is taken, neither file is renamed (code 5), so
// that a survey's ".DAY" is never joined to another's ".END". The message
// then names the file whose new name is taken, and a file being renamed
// that exists: the ".DAY" file stands in for an ".END" file it lacks.
void TransferScreen::RENAMEFILE(DIRLIST& pane, int mode) {
    if (pane.NITEMS == 0) return;
    const std::string FNAME = pane.GETCURRENTFILE();
    if (toolkit::FILE_EXT(FNAME) == "END") {
        show_message("Try renaming \".DAY\" file instead.  ");
        return;
    }
    const common::FBATTRREC status = common::GLOBALS->ATTR(common::STATUS);
    toolkit::RTTT.FCOL = status.FG;
    toolkit::RTTT.BCOL = status.BG;
    toolkit::RTTT.ENDKEYS = {platform::key::enter, platform::key::escape};
    const std::string typed =
        toolkit::READ_STRING_UPPER(20, 12, 12, "Rename to ", toolkit::frame::none, "");

    if (toolkit::R_CHAR != platform::key::escape) {
        const auto failed = [](int code, const std::string& from, const std::string& to) {
            show_message("There was an error renaming the file.  Error code " +
                         toolkit::INT_TO_STR(code) + ".  An attempt was made to" + " rename " +
                         from + " to " + to + ".  ");
        };
        const bool survey = is_survey_file(FNAME);
        std::string NEWNAME = typed;
        if (toolkit::FILE_EXT(NEWNAME).empty() || survey) {
            NEWNAME = toolkit::FILE_NAME(NEWNAME) + "." + toolkit::FILE_EXT(FNAME);
        }
        const std::string new_partner = toolkit::FILE_NAME(NEWNAME) + ".END";
        if (!is_bare_name(typed) || !dos::is_valid_dos_name(NEWNAME)) {
            failed(dos::code::path_not_found, FNAME, NEWNAME);
        } else if (survey && entry_exists(pane.CURRENTPATH + NEWNAME)) {
            failed(dos::code::access_denied, FNAME, NEWNAME);
        } else if (survey && entry_exists(pane.CURRENTPATH + new_partner)) {
            const std::string partner = partner_of(FNAME);
            failed(dos::code::access_denied, entry_exists(partner) ? partner : FNAME, new_partner);
        } else if (const int renamed = dos::rename_file(FNAME, pane.CURRENTPATH + NEWNAME);
                   renamed != dos::code::success) {
            failed(renamed, FNAME, NEWNAME);
        } else {
            if (survey) {
                const int moved =
                    dos::rename_file(partner_of(FNAME), pane.CURRENTPATH + new_partner);
                if (moved != dos::code::success) failed(moved, partner_of(FNAME), new_partner);
            }
            pane.GETCURRENTDIR();
            pane.QUICKSORT();
            pane.UPDATE();
        }
    }
    REDRAW(mode);
    pane.HILT();
}

namespace {

// A file deleted through the temporary name, which a rename never replaces:
// a file of that name makes the deletion fail. When the erase fails (a
// read-only file), the file gets its name back. The failure is shown; true
// when the file is gone.
bool delete_through_temporary(const DIRLIST& pane, const std::string& file,
                              void (*show)(std::string_view)) {
    const auto failed = [&](int code) {
        show("There was an error deleting the file.  Error code " + toolkit::INT_TO_STR(code) +
             ".  An attempt was made to" + " delete " + file + ".  ");
        return false;
    };
    const std::string temporary = pane.CURRENTPATH + std::string(temporary_name);
    if (const int renamed = dos::rename_file(file, temporary); renamed != dos::code::success) {
        return failed(renamed);
    }
    if (const int erased = dos::erase_file(temporary); erased != dos::code::success) {
        dos::rename_file(temporary, file);
        return failed(erased);
    }
    return true;
}

}  // namespace

void TransferScreen::DELETEFILE(DIRLIST& pane, int mode) {
    if (pane.NITEMS == 0) return;
    toolkit::CLEARTEXT(3, 23, 78, 23, grey, black);
    if (common::YES(5, 23, "Are you sure you want to delete this file")) {
        const std::string FNAME = pane.GETCURRENTFILE();
        if (delete_through_temporary(pane, FNAME, show_message)) {
            if (is_survey_file(FNAME)) {
                delete_through_temporary(pane, partner_of(FNAME), show_message);
            }
            pane.GETCURRENTDIR();
            pane.QUICKSORT();
            pane.UPDATE();
        }
    }
    REDRAW(mode);
    pane.HILT();
}

}  // namespace zarn::maintenance::filemav
