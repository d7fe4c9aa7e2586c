// Setup's operation 2, "Months and Averages": the survey season of each month
// of the current project and the month the reporting year begins with, shown
// one month a line, changed with the season pop-up and the space bar, printed
// with F3 and written back into the project's record of "ProjInfo.dbf".
//
// Nothing reaches the table before the screen is left. A record that could
// not be read is never written back: the seasons on the screen are then not
// that record's, and writing them would overwrite its fields with defaults.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "common/listobj.h"
#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/presenter.h"
#include "platform/printer.h"
#include "setup/operations.h"
#include "setup/setup_entry.h"
#include "toolkit/dates.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::setup {

namespace {

namespace key = platform::key;

constexpr int months_in_year = 12;
// The pop-up offers Spring to Winter; Holiday is kept but never offered.
constexpr std::uint16_t seasons_offered = 4;

constexpr int white = 15;
constexpr int black = 0;
constexpr int space_key = ' ';
constexpr int ctrl_n_key = 14;  // takes the pop-up like Enter
constexpr int f3_key = key::f1 + 2;

constexpr int first_month_row = 10;  // January's line; December's is row 21
constexpr int month_line_column = 15;
constexpr int popup_column = 35;
constexpr int month_name_width = 18;
constexpr int season_name_width = 7;
constexpr std::string_view start_marker = "1\x10";  // "1" and a right-pointing triangle
constexpr std::string_view no_marker = "  ";

constexpr std::string_view help_top = "Press Esc to exit, F3 to print, F10 to save";
constexpr std::string_view help_arrows =
    "Use arrow keys to highlight choice; press ENTER to make selection";
constexpr std::string_view help_space =
    "Press space bar to make month highlighted the start of the reporting year";
constexpr std::string_view no_project =
    "No project has been defined.  Use Setup option #1 (Set up projects) first.";
constexpr std::string_view record_not_found = "Tabrix error finding projinfo record: ";
constexpr std::string_view unsaved_question = "Season setup has not been saved - save? (Y/N/Esc) ";
constexpr std::string_view printer_not_ready =
    "Printer is not ready: printer may be off-line or turned off.";
constexpr std::string_view not_saved_unread =
    "Season setup not saved: the project record could not be read.";
constexpr std::uint16_t message_width = 50;

constexpr std::string_view line_end = "\r\n";
constexpr char form_feed = '\x0C';

common::FBATTRREC colours(common::LOGICALATTRS role) { return common::GLOBALS->ATTR(role); }

common::MONTHTYPE month_at(int number) { return static_cast<common::MONTHTYPE>(number); }

// "JANSEASON" for January: the month name's first three letters, upper case.
std::string season_field(common::MONTHTYPE month) {
    return toolkit::UPPER(toolkit::FIRST(3, common::MONTHNAME(month))) + "SEASON";
}

// The console's own output in white on black, as the table messages are
// written, then a wait for the Enter key (other keys are passed over).
void write_line_and_wait(std::string_view text) {
    toolkit::set_text_attribute(white, black);
    toolkit::write_text(text);
    toolkit::write_text(line_end);
    while (toolkit::GETKEY() != key::enter) {
    }
}

// How the key loop ended.
enum class Leave { save, discard };

class SeasonSetup {
public:
    explicit SeasonSetup(engine::DFILE table) : table_(table) {}

    // Everything after the project was found in the table: the help rows,
    // the screen, the key loop and the save it ends with.
    void run() {
        write_help_rows();
        LOADSEASONSETUP();
        DRAWSEASONSCREEN();
        current_ = common::JANUARY;
        DRAWMONTHLINE(current_, true);
        if (key_loop() == Leave::save) SAVESEASONSETUP();
    }

private:
    void write_help_rows() const {
        const common::FBATTRREC help = colours(common::HELP);
        toolkit::WRITEAT(1, 1, help.FG, help.BG, common::PAD80(help_top));
        toolkit::WRITEAT(1, 24, help.FG, help.BG, common::PAD80(help_arrows));
        toolkit::WRITEAT(1, 25, help.FG, help.BG, common::PAD80(help_space));
    }

    // The project's record into the twelve seasons and the start month.
    // Without the record nothing is loaded and the record is marked unread.
    void LOADSEASONSETUP() {
        record_.assign(record_length(), 0);
        std::int16_t status = 0;
        const std::int16_t read = engine::TB_GETREC(table_, project_number(), record_, status);
        if (read != engine::SUCCESS) {
            toolkit::BEEP();
            write_line_and_wait(std::string(record_not_found) + toolkit::INT_TO_STR(read));
            return;
        }
        record_read_ = true;
        for (int month = common::JANUARY; month <= common::DECEMBER; ++month) {
            std::string text;
            if (field_text(season_field(month_at(month)), text) != engine::SUCCESS) {
                toolkit::BEEP();
                continue;
            }
            const std::int32_t stored = std::clamp<std::int32_t>(toolkit::STR_TO_INT(text), 1, 5);
            seasons_[static_cast<std::size_t>(month)] = static_cast<common::SEASONTYPE>(stored - 1);
        }
        // A missing field reads as the empty text, which is not 1.
        std::string start;
        field_text("STARTMONTH", start);
        start_month_ = toolkit::STR_TO_INT(start) == 1 ? common::JANUARY : common::OCTOBER;
    }

    // The seasons and the start month into the record as read, every other
    // field as it was, and the record written back. The first failure of
    // these steps is reported once; a record that was never read is not
    // written at all.
    void SAVESEASONSETUP() {
        const common::FBATTRREC alert = colours(common::ALERT);
        if (!record_read_) {
            common::POPMESS(15, 10, alert.FG, alert.BG, not_saved_unread, message_width);
            return;
        }
        std::int16_t failure = engine::SUCCESS;
        const auto note = [&failure](std::int16_t result) {
            if (failure == engine::SUCCESS) failure = result;
        };
        for (int month = common::JANUARY; month <= common::DECEMBER; ++month) {
            note(put_field(season_field(month_at(month)),
                           toolkit::INT_TO_STR(seasons_[static_cast<std::size_t>(month)] + 1)));
        }
        note(put_field("STARTMONTH", toolkit::PADRIGHT(toolkit::INT_TO_STR(start_month_ + 1), 2)));
        note(put_field("SEASONSSET", "T"));
        note(engine::TB_UPDR(table_, project_number(), record_));
        common::REPORTTABRIXERROR(failure);
    }

    void DRAWMONTHLINE(common::MONTHTYPE month, bool highlighted) const {
        const common::FBATTRREC shown = colours(highlighted ? common::HIGHLIGHT : common::STATIC);
        std::string line(month == start_month_ ? start_marker : no_marker);
        line += toolkit::PADLEFT(common::MONTHNAME(month), month_name_width);
        line += toolkit::PADLEFT(common::SEASONNAME(season_of(month)), season_name_width);
        toolkit::WRITEAT(month_line_column, month_row(month), shown.FG, shown.BG, line);
    }

    void DRAWSEASONSCREEN() const {
        const common::FBATTRREC frame = colours(common::FRAME);
        toolkit::FBOX(14, 8, 42, 22, frame.FG, frame.BG, toolkit::frame::single);
        const common::FBATTRREC status = colours(common::STATUS);
        const common::PROJINFO project = common::GLOBALS->CRNTPROJ();
        toolkit::WRITEAT(5, 3, status.FG, status.BG,
                         "Assign Survey Season to Each Reporting Month:");
        toolkit::WRITEAT(5, 5, status.FG, status.BG,
                         "Project directory: " + toolkit::PADLEFT(project.PROJDIR, 8) +
                             "     Project number: " + project.PROJWULK);
        toolkit::WRITEAT(5, 6, status.FG, status.BG, "Project name: " + project.PROJNAME);
        toolkit::WRITEAT(15, 9, status.FG, status.BG, toolkit::PADLEFT("  Month:", 20) + "Season:");
        for (int month = common::JANUARY; month <= common::DECEMBER; ++month) {
            DRAWMONTHLINE(month_at(month), false);
        }
    }

    // Until F10, or Esc without changes or with the question answered.
    Leave key_loop() {
        for (;;) {
            const int pressed = toolkit::GETKEY();
            DRAWMONTHLINE(current_, false);
            switch (pressed) {
                case key::enter:
                case ctrl_n_key:
                case key::mouse_first_button:
                    PICKSEASON(current_);
                    DRAWMONTHLINE(current_, false);
                    current_ = next(current_);
                    break;
                case key::up:
                case key::mouse_up:
                    current_ = previous(current_);
                    break;
                case key::down:
                case key::mouse_down:
                    current_ = next(current_);
                    break;
                case key::home:
                case key::page_up:
                    current_ = common::JANUARY;
                    break;
                case key::end:
                case key::page_down:
                    current_ = common::DECEMBER;
                    break;
                case space_key:
                    move_start_month();
                    break;
                case f3_key:
                    PRINTSEASONSETUP();
                    break;
                case key::f10:
                    return Leave::save;
                case key::escape:
                    if (!changed_) return Leave::discard;
                    if (const std::optional<Leave> answer = ask_unsaved()) return *answer;
                    break;
                default:
                    break;
            }
            DRAWMONTHLINE(current_, true);
        }
    }

    // The question until Y, N or Esc; Esc gives no answer and the screen
    // goes on.
    std::optional<Leave> ask_unsaved() const {
        const common::FBATTRREC alert = colours(common::ALERT);
        for (;;) {
            const int answer = toolkit::TEMPMESSAGEBOXCH(10, 10, alert.FG, alert.BG,
                                                         toolkit::frame::single, unsaved_question);
            if (answer == key::escape) return std::nullopt;
            if (answer == 'Y' || answer == 'y') return Leave::save;
            if (answer == 'N' || answer == 'n') return Leave::discard;
        }
    }

    // Space: January or October becomes the start month when it is not yet.
    void move_start_month() {
        if (current_ != common::JANUARY && current_ != common::OCTOBER) return;
        if (current_ == start_month_) return;
        const common::MONTHTYPE old_start = start_month_;
        start_month_ = current_;
        changed_ = true;
        DRAWMONTHLINE(old_start, false);
        DRAWMONTHLINE(current_, false);
    }

    // The season pop-up beside the month's line, offering four seasons.
    void PICKSEASON(common::MONTHTYPE month) {
        toolkit::SAVESCREEN(1);
        const auto held = static_cast<std::uint16_t>(season_of(month) + 1);
        common::MENULIST list(held, popup_column, static_cast<std::uint16_t>(month_row(month)),
                              seasons_offered);
        const std::uint16_t chosen = list.POPUPMENU();
        if (chosen != held) changed_ = true;
        seasons_[static_cast<std::size_t>(month)] = static_cast<common::SEASONTYPE>(chosen - 1);
    }

    // The configuration on the screen, saved or not, to the printer. A write
    // that fails after the ready test is told as the printer not being ready,
    // so the unsaved set-up on the screen is not lost to a run-time error.
    void PRINTSEASONSETUP() const {
        const common::FBATTRREC alert = colours(common::ALERT);
        if (!toolkit::PRINTER_READY() || dos::printer_write(report()) != 0) {
            common::POPMESS(15, 10, alert.FG, alert.BG, printer_not_ready, message_width);
        }
    }

    std::string report() const {
        const common::PROJINFO project = common::GLOBALS->CRNTPROJ();
        const std::string today = toolkit::DATE();
        const std::size_t blank = today.find(' ');
        const std::string date = blank == std::string::npos ? today : today.substr(blank + 1);

        std::string text;
        const auto line = [&text](std::string_view content) {
            text += content;
            text += line_end;
        };
        const auto empty_lines = [&line](int count) {
            for (int i = 0; i < count; ++i) line("");
        };
        empty_lines(4);
        line("     ZARN Seasonal Reporting Configuration     Printed: " + date);
        empty_lines(1);
        line("     Project:  " + toolkit::PADLEFT(project.PROJNAME, 32) +
             "WULK: " + project.PROJWULK);
        empty_lines(1);
        line("     District: " + toolkit::PADLEFT(project.DISTNAME, 32) +
             "Division: " + project.DIVNAME);
        empty_lines(2);
        line(toolkit::REPLICATE(40, ' ') + "Survey");
        line(toolkit::REPLICATE(10, ' ') + toolkit::PADLEFT("Month", 30) + "Season");
        line(toolkit::REPLICATE(5, ' ') + toolkit::REPLICATE(45, '-'));
        for (int month = common::JANUARY; month <= common::DECEMBER; ++month) {
            empty_lines(1);
            line(toolkit::REPLICATE(10, ' ') + toolkit::PADLEFT(common::MONTHNAME(month), 30) +
                 common::SEASONNAME(season_of(month_at(month))));
        }
        empty_lines(3);
        line(toolkit::REPLICATE(5, ' ') + "Reporting year begins in " +
             common::MONTHNAME(start_month_) + ".");
        line(std::string(1, form_feed));
        return text;
    }

    std::int16_t field_text(std::string_view field, std::string& text) const {
        char type = ' ';
        return engine::TB_VALUE(table_, field, type, record_, text);
    }

    std::int16_t put_field(std::string_view field, std::string_view text) {
        char type = ' ';
        return engine::TB_PUTVALUE(table_, field, type, record_, text);
    }

    // The table's record length; none when the header cannot be read, so
    // that the read that follows fails and is reported.
    std::size_t record_length() const {
        std::uint16_t length = 0;
        std::uint8_t day = 0;
        std::uint8_t month = 0;
        std::uint8_t year = 0;
        std::int16_t count = 0;
        engine::FIELDS fields{};
        if (engine::TB_GETINFO(table_, length, day, month, year, count, fields) !=
            engine::SUCCESS) {
            return 0;
        }
        return length;
    }

    static std::int32_t project_number() { return common::GLOBALS->CRNTPROJ().PROJNUM; }
    static int month_row(common::MONTHTYPE month) { return first_month_row + month; }
    static common::MONTHTYPE next(common::MONTHTYPE month) {
        return month_at((month + 1) % months_in_year);
    }
    static common::MONTHTYPE previous(common::MONTHTYPE month) {
        return month_at((month + months_in_year - 1) % months_in_year);
    }

    common::SEASONTYPE season_of(common::MONTHTYPE month) const {
        return seasons_[static_cast<std::size_t>(month)];
    }

    engine::DFILE table_;
    std::vector<std::uint8_t> record_;
    bool record_read_ = false;
    std::array<common::SEASONTYPE, months_in_year> seasons_{};
    common::MONTHTYPE start_month_ = common::OCTOBER;
    common::MONTHTYPE current_ = common::JANUARY;
    bool changed_ = false;
};

// The range test in 32 bits: a project number beyond 16 bits must not wrap
// into the table.
bool project_in_table(engine::DFILE table) {
    std::int32_t count = 0;
    if (engine::TB_RECCOUNT(table, count) != engine::SUCCESS) return false;
    const std::int32_t number = common::GLOBALS->CRNTPROJ().PROJNUM;
    return number >= 1 && number <= count;
}

}  // namespace

void SETUPSEASONS() {
    if (!common::GLOBALS) return;
    CLEAR();
    engine::DFILE table;
    const std::int16_t opened = engine::TB_OPENDBF(common::PROJINFOFNAME, engine::TBLSINGLE, table);
    if (opened != engine::SUCCESS) {
        toolkit::BEEP();
        write_line_and_wait(toolkit::INT_TO_STR(opened));
        return;
    }
    if (!project_in_table(table)) {
        const common::FBATTRREC alert = colours(common::ALERT);
        toolkit::TEMPMESSAGEBOX(3, 12, alert.FG, alert.BG, toolkit::frame::single, no_project);
    } else {
        SeasonSetup(table).run();
    }
    // A record written back went to the file then (the record window writes
    // through), so a failing close loses nothing and is not reported.
    engine::TB_CLOSEDBF(table);
}

}  // namespace zarn::setup
