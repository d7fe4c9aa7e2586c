/*
 * Runs the screen on which the user builds the list of survey pairs to merge. One pick has to
 * succeed before the key loop starts; from then on keys move in the list or add, replace and
 * delete entries, until the user accepts or cancels. Adding and replacing both go through
 * PICKINTOENTRY and PICKDAYFILE, which report through PICKSTATUS, and both look the pair up in the
 * list before storing it. The caller's files and count are written only after the loop has ended.
 */
#include "merge/file_selection.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/select_file.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "merge/merge_globals.h"
#include "merge/merge_screen.h"
#include "platform/presenter.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::merge {

namespace {

namespace key = platform::key;

constexpr int count_row = 19;
constexpr std::size_t extension_length = 4;  // ".DAY"

}  // namespace

void MergeSelection::refuse_same_file() const {
    show_error("You cannot add the same file twice.  " + std::string(common::CONTINUE));
}

void MergeSelection::PICKDAYFILE(std::string& path) {
    SHOWPROMPTLINE(2);
    const std::string picked = common::SELECTFILE("*.DAY");
    // Set before the early returns, so that Esc, an empty pick and a file that does not exist all
    // count as nothing chosen and leave path alone.
    PICKSTATUS = pick_status::nothing_chosen;
    if (picked.empty() || picked == common::SELECTFILE_ESCAPED) return;
    if (!toolkit::EXIST(picked)) {
        show_error("File '" + picked + "' not found.  " + std::string(common::CONTINUE));
        return;
    }
    // "LAKE.DAY" has 8 characters, so the first 4 stay and the pair is "LAKE". The minimum keeps
    // the unsigned subtraction from wrapping when the pick is shorter than an extension.
    const std::string pair =
        picked.substr(0, picked.size() - std::min(picked.size(), extension_length));
    if (toolkit::EXIST(pair + ".END")) {
        PICKSTATUS = pick_status::chosen;
        path = pair;
    } else {
        show_error("Matching END file not found.  " + std::string(common::CONTINUE));
        PICKSTATUS = pick_status::no_end_file;
    }
    SHOWPROMPTLINE(1);
}

void MergeSelection::PICKINTOENTRY(std::string& entry) {
    SHOWPROMPTLINE(2);
    std::string picked;
    PICKDAYFILE(picked);
    if (PICKSTATUS == pick_status::chosen) entry = picked;
    // PICKDAYFILE returns early without setting the prompt line back when nothing was chosen, so
    // it is set back here for every outcome.
    SHOWPROMPTLINE(1);
}

void MergeSelection::ADDENTRY() {
    if (list.NITEMS >= MAXFILES) {
        common::SBEEP();
        return;
    }
    std::string entry;
    PICKINTOENTRY(entry);
    if (PICKSTATUS != pick_status::chosen) return;
    // A result of 0 means that no entry holds the pair.
    if (list.FINDITEM(entry) != 0) {
        refuse_same_file();
        return;
    }
    list.ADDITEM(entry);
    list.HILT();
}

void MergeSelection::CHANGEENTRY() {
    if (list.NITEMS == 0) {
        common::SBEEP();
        return;
    }
    std::string entry = list.GETITEM();
    PICKINTOENTRY(entry);
    // A pair held by another entry would be merged, and erased, twice; the
    // entry's own pair picked again changes nothing.
    const std::uint16_t held = list.FINDITEM(entry);
    if (PICKSTATUS == pick_status::chosen && held != 0 && held != list.TOPOFFSET + list.Y) {
        refuse_same_file();
    } else {
        // When nothing was chosen, entry still has the value from GETITEM, so storing it changes
        // nothing.
        list.SETITEM(entry);
    }
    list.HILT();
}

void MergeSelection::run(FILELIST& files, int& count) {
    const common::FBATTRREC background = colour_of(common::BACKGROUND);
    const common::FBATTRREC frame = colour_of(common::FRAME);
    const common::FBATTRREC normal = colour_of(common::STATIC);
    show_title_screen("PLIM Merge");
    toolkit::FBOX(14, 7, 55, 18, frame.FG, frame.BG, toolkit::frame::single);
    SHOWPROMPTLINE(2);
    list.UPDATE();
    toolkit::WRITEAT(15, count_row, background.FG, background.BG, "Number of files selected");
    list.HILT();

    ADDENTRY();
    // A first pick that chose nothing counts as a cancel: done starts out true and the loop is not
    // entered.
    bool cancelled = PICKSTATUS != pick_status::chosen;
    for (bool done = cancelled; !done;) {
        // The last key may have changed the list, so the number is written again before each key
        // is read; padding to 2 wipes the second digit when 10 falls to 9.
        toolkit::WRITEAT(45, count_row, normal.FG, normal.BG,
                         toolkit::PADRIGHT(toolkit::INT_TO_STR(list.NITEMS), 2));
        const int code = toolkit::upper_key(toolkit::GETKEY());
        switch (code) {
            case key::up:
            case key::mouse_up:
                list.GOUP();
                break;
            case key::down:
            case key::mouse_down:
                list.GODOWN();
                break;
            case key::page_up:
                list.PAGEUP();
                break;
            case key::page_down:
                list.PAGEDOWN();
                break;
            case key::home:
                list.FIRST();
                break;
            case key::end:
                list.LAST();
                break;
            case key::del:
                list.DELETEITEM();
                break;
            case key::insert:
            case key::f1 + 1:  // F2
                ADDENTRY();
                break;
            case key::enter:
            case key::mouse_first_button:
                CHANGEENTRY();
                break;
            case key::escape:
                cancelled = true;
                done = true;
                break;
            case key::tab:
            case key::f10:
            case key::mouse_second_button:
                done = true;
                break;
            default:
                if (code >= 'A' && code <= 'Z') list.SEARCHMOVE(static_cast<char>(code));
                break;
        }
    }
    if (cancelled) {
        count = 0;
    } else {
        // The whole array is copied, but only NITEMS of its entries count.
        files = list.ITEMS;
        count = list.NITEMS;
    }
    list.UNHILT();
}

void SELECTMERGEFILES(FILELIST& files, int& count) { MergeSelection().run(files, count); }

}  // namespace zarn::merge
