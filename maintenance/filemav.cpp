// The transfer screen's drives and key loops.

#include "maintenance/filemav.h"

#include <string>

#include "common/drive_prompt.h"
#include "common/userint3.h"
#include "maintenance/filemav_colours.h"
#include "maintenance/filemav_screen.h"
#include "platform/presenter.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::maintenance {

namespace filemav {

namespace {

using namespace colour;

namespace key = platform::key;

constexpr int f2 = key::f1 + 1;
constexpr int f3 = key::f1 + 2;
constexpr int f4 = key::f1 + 3;

// A key as the loops compare it: letters upper-cased, every other code as
// it came.
int read_key() { return toolkit::upper_key(toolkit::GETKEY()); }

bool is_drive_letter(char letter) { return letter >= 'A' && letter <= 'F'; }

// The right pane on the root of `letter`'s drive.
void set_drive(MENULIST& pane, char letter) {
    pane.DRIVE = static_cast<std::int16_t>(letter - 'A' + 1);
    pane.CURRENTPATH = {letter, ':'};
}

// The cursor keys of either pane; false for any other key.
bool move_cursor(LIST& pane, int code) {
    switch (code) {
        case key::up:
            pane.GOUP();
            return true;
        case key::down:
            pane.GODOWN();
            return true;
        case key::page_up:
            pane.PAGEUP();
            return true;
        case key::page_down:
            pane.PAGEDOWN();
            return true;
        case key::home:
            pane.FIRST();
            return true;
        case key::end:
            pane.LAST();
            return true;
        default:
            break;
    }
    if (code >= 'A' && code <= 'Z') {
        pane.SEARCHMOVE(static_cast<char>(code));
        return true;
    }
    return false;
}

}  // namespace

bool TransferScreen::GETDRIVE() {
    char letter = ' ';
    if (!common::ask_drive_letter(28, 15, letter)) return false;
    set_drive(ML, letter);
    return true;
}

void TransferScreen::CHANGEDRIVE() {
    toolkit::CLEARTEXT(2, 23, 79, 23, grey, black);
    toolkit::WRITEAT(9, 23, yellow, black, " New Drive:  :");
    // There is no way to cancel: the entry is asked for until it names a
    // drive. An entry that came back empty gets one blank to type over, so
    // the field never shrinks to nothing; the first key typed replaces the
    // letter offered.
    const common::TypingOver typing_over;
    std::string entry = ML.CURRENTPATH.substr(0, 1);
    char letter = ' ';
    do {
        if (entry.empty()) entry = " ";
        entry = common::EDIT(21, 23, entry);
        letter = entry.empty() ? ' ' : toolkit::UPPER(entry.substr(0, 1)).front();
    } while (!is_drive_letter(letter));
    toolkit::CLEARTEXT(1, 20, 80, 25, grey, black);
    set_drive(ML, letter);
    ML.GETCURRENTDIR();
}

bool TransferScreen::pane_key(DIRLIST& pane, DIRLIST& other, int mode, int code) {
    if (move_cursor(pane, code)) return true;
    switch (code) {
        case key::enter:
            copy_file(pane, other, mode);
            return true;
        case f2:
            DL.GETCURRENTDIR();
            ML.GETCURRENTDIR();
            REDRAW(mode);
            pane.HILT();
            return true;
        case f3:
            CHANGEDRIVE();
            REDRAW(mode);
            pane.HILT();
            return true;
        case f4:
            RENAMEFILE(pane, mode);
            return true;
        case key::del:
            DELETEFILE(pane, mode);
            return true;
        default:
            return false;
    }
}

int TransferScreen::SECOND() {
    draw_direction(right_origin);
    HELPLINE(right_origin);
    ML.HILT();
    int code = 0;
    do {
        code = read_key();
        if (!pane_key(ML, DL, right_origin, code) && code == key::f1) HELPLINE(right_origin);
    } while (code != key::escape && code != key::f10 && code != key::left);
    HELPLINE(left_origin);
    draw_direction(left_origin);
    ML.UNHILT();
    return code;
}

void TransferScreen::run() {
    DL.GETCURRENTDIR();
    ML.GETCURRENTDIR();
    ML.QUICKSORT();
    // The first read of the diskette shows its last page.
    if (ML.NITEMS > MAXDISP) {
        ML.TOPOFFSET = static_cast<std::int16_t>(ML.NITEMS - MAXDISP);
        ML.Y = 1;
    }
    REDRAW(left_origin);
    DL.HILT();
    while (!DONE) {
        const int code = read_key();
        if (pane_key(DL, ML, left_origin, code)) continue;
        if (code == key::right) {
            DL.UNHILT();
            const int ended = SECOND();
            DONE = ended == key::escape || ended == key::f10;
            DL.HILT();
        } else if (code == key::f1) {
            DL.HILT();
        } else if (code == key::escape || code == key::f10) {
            DONE = true;
        }
    }
}

}  // namespace filemav

void COPYFILES() {
    filemav::TransferScreen screen;
    if (screen.GETDRIVE()) screen.run();
    common::RESTORECURSOR();
}

}  // namespace zarn::maintenance
