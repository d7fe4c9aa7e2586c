// Setup's printer set-up: shows the printer of the shell's record, lets the
// user pick another from the installation's printer table "Printers.dbf",
// and on F10 stores it in the record and in "CrntProj.dbf". Esc leaves the
// record as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/current_project.h"
#include "common/globals.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/presenter.h"
#include "setup/operations.h"
#include "setup/setup_entry.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::setup {

namespace {

namespace key = platform::key;
using common::FBATTRREC;
using common::PRINTINFO;

constexpr int f2 = key::f1 + 1;

// The list's other key that picks, besides Enter and the mouse's first button.
constexpr int pick_key = 14;

// The most entries the list takes from the table.
constexpr std::int32_t most_printers = 250;

constexpr std::string_view no_printer_list =
    "Sorry, cannot find list of printers (Printers.dbf).  ";
constexpr int message_width = 35;

// The list's corner and size; it takes columns X to X + TOPICWIDTH + 5 and
// rows Y to Y + LINES + 1.
constexpr int list_column = 15;
constexpr int list_row = 12;
constexpr int list_lines = 10;
constexpr int list_topic_width = 40;

// What the operation works on: the printer shown (and stored on F10) and the
// list loaded from the printer table.
struct PrinterSetup {
    PRINTINFO TMPPRINTER;
    std::vector<PRINTINFO> PRINTERLIST;
};

FBATTRREC attr(common::LOGICALATTRS role) { return common::GLOBALS->ATTR(role); }

void DRAWPRINTERSETUPHELP() {
    const FBATTRREC help = attr(common::HELP);
    toolkit::WRITEAT(
        1, 25, help.FG, help.BG,
        common::PAD80("Press F2 to select printer, F10 to save printer setup, Esc to abandon "
                      "changes."));
}

void SHOWPRINTER(const PRINTINFO& entry) {
    const FBATTRREC status = attr(common::STATUS);
    toolkit::CLEARTEXT(11, 4, 69, 8, status.BG, status.BG);
    toolkit::BOX(10, 3, 70, 9, status.BG, attr(common::FRAME).BG, toolkit::frame::single);
    const auto write = [status](int column, int row, std::string_view text) {
        toolkit::WRITEAT(column, row, status.FG, status.BG, text);
    };
    write(15, 4, "Printer:");
    write(15, 5, "ASCII codes for compressed mode ON:");
    write(15, 7, "ASCII codes for compressed mode OFF:");
    if (toolkit::WORDCNT(entry.PRINTERNAME) > 0) {
        write(25, 4, entry.PRINTERNAME);
        write(20, 6, common::PACKPRINTSTRING(entry.COMPRESSEDON));
        write(20, 8, common::PACKPRINTSTRING(entry.COMPRESSEDOFF));
    } else {
        write(25, 4, "<no printer selected>");
    }
}

// The printers of "Printers.dbf" in table order, at most 250. Loading ends
// at the first record that gives no name (one that cannot be read, or a
// table without the name field); a missing or unreadable table gives none.
std::vector<PRINTINFO> GETPRINTERLIST() {
    std::vector<PRINTINFO> list;
    if (!toolkit::EXIST(common::PRINTERSFNAME)) return list;
    engine::DFILE table;
    if (engine::TB_OPENDBF(common::PRINTERSFNAME, engine::TBLSINGLE, table) != engine::SUCCESS) {
        return list;
    }
    std::int32_t records = 0;
    if (engine::TB_RECCOUNT(table, records) != engine::SUCCESS) records = 0;
    const std::int32_t count = common::MIN(most_printers, records);
    list.reserve(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
    for (std::int32_t number = 1; number <= count; ++number) {
        PRINTINFO printer = common::GETPRINTER(table, number);
        if (printer.PRINTERNAME.empty()) break;
        list.push_back(std::move(printer));
    }
    engine::TB_CLOSEDBF(table);
    return list;
}

bool picks(int key_code) {
    return key_code == key::enter || key_code == pick_key || key_code == key::mouse_first_button;
}

// Called by the list with every key and the entry highlighted then. Every
// key that closes the list on an entry picks it: Enter, 14 and the mouse's
// first button alike, so that a list closed on a printer never drops the
// user's choice.
void PRINTERLISTHOOK(PrinterSetup& setup, int key_code, int entry) {
    if (!picks(key_code)) return;
    if (entry < 1 || entry > static_cast<int>(setup.PRINTERLIST.size())) return;
    common::PROJINFO project = common::GLOBALS->CRNTPROJ();
    project.PRINTERSELECTED = true;
    common::GLOBALS->set_CRNTPROJ(project);
    setup.TMPPRINTER = setup.PRINTERLIST[static_cast<std::size_t>(entry - 1)];
    SHOWPRINTER(setup.TMPPRINTER);
}

// The list settings of the printer list, in the record's colours, opening on
// entry `pick`.
toolkit::ListSettings printer_list_settings(PrinterSetup& setup, int pick) {
    const FBATTRREC frame = attr(common::FRAME);
    const FBATTRREC normal = attr(common::STATIC);
    const FBATTRREC highlight = attr(common::HIGHLIGHT);
    const std::vector<int> closing = {key::enter, pick_key, key::mouse_first_button};
    toolkit::ListSettings settings;
    settings.X = list_column;
    settings.Y = list_row;
    settings.LEFTSIDE = true;
    settings.LINES = list_lines;
    settings.TOPICWIDTH = list_topic_width;
    settings.ALLOWESC = true;
    settings.BOXTYPE = toolkit::frame::single;
    settings.BOXFCOL = frame.FG;
    settings.BOXBCOL = frame.BG;
    settings.CAPFCOL = normal.FG;
    settings.NORFCOL = normal.FG;
    settings.BACCOL = normal.BG;
    settings.HIFCOL = highlight.FG;
    settings.HIBCOL = highlight.BG;
    settings.LEFTCHAR = '\x10';
    settings.RIGHTCHAR = '\x11';
    settings.TOGGLECHAR = '\xFB';
    settings.ALLOWTOGGLE = false;
    settings.END_CHARS = closing;
    settings.SELECT_CHARS = closing;
    settings.HOOK = [&setup](int& key_code, int entry) { PRINTERLISTHOOK(setup, key_code, entry); };
    settings.L_PICK = pick;
    return settings;
}

void SELECTPRINTER(int pick, PrinterSetup& setup) {
    if (setup.PRINTERLIST.empty()) {
        const FBATTRREC alert = attr(common::ALERT);
        common::POPMESS(list_column, list_row, alert.FG, alert.BG, no_printer_list, message_width);
        return;
    }
    std::vector<std::string> names;
    names.reserve(setup.PRINTERLIST.size());
    for (const PRINTINFO& printer : setup.PRINTERLIST) names.push_back(printer.PRINTERNAME);
    // The list's settings are the toolkit's own; they are put back afterwards
    // so that no hook into this operation's state outlives it.
    toolkit::ListSettings previous = std::move(toolkit::LTTT);
    toolkit::LTTT = printer_list_settings(setup, pick);
    toolkit::SHOW_LIST(names);
    toolkit::LTTT = std::move(previous);
    const FBATTRREC background = attr(common::BACKGROUND);
    toolkit::CLEARTEXT(list_column, list_row, list_column + list_topic_width + 5,
                       list_row + list_lines + 1, background.FG, background.BG);
}

}  // namespace

void SETUPPRINTERS() {
    if (!common::GLOBALS) return;
    const bool was_selected = common::GLOBALS->CRNTPROJ().PRINTERSELECTED;
    CLEAR();
    DRAWPRINTERSETUPHELP();
    PrinterSetup setup;
    setup.TMPPRINTER = common::GLOBALS->CRNTPRINTER();
    SHOWPRINTER(setup.TMPPRINTER);
    setup.PRINTERLIST = GETPRINTERLIST();
    int key_code = 0;
    do {
        key_code = toolkit::GETKEY();
        // The list always opens on its first printer.
        if (key_code == f2) SELECTPRINTER(1, setup);
    } while (key_code != key::escape && key_code != key::f10);
    if (key_code == key::f10) {
        common::GLOBALS->set_CRNTPRINTER(setup.TMPPRINTER);
        common::WRITECRNTPROJINFO(*common::GLOBALS);
    } else {
        common::PROJINFO project = common::GLOBALS->CRNTPROJ();
        project.PRINTERSELECTED = was_selected;
        common::GLOBALS->set_CRNTPROJ(project);
    }
}

}  // namespace zarn::setup
