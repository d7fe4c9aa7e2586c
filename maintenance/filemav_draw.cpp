// The transfer screen's layout: its frames and lines, the title, the
// direction arrow and labels, the help line and the panes' paths, in the
// screen's fixed colours (the title and the help line in the STATUS and HELP
// colours of the shared record).

#include <string>
#include <string_view>

#include "common/globals.h"
#include "common/utils.h"
#include "maintenance/filemav_colours.h"
#include "maintenance/filemav_screen.h"
#include "toolkit/screen.h"

namespace zarn::maintenance::filemav {

namespace {

using namespace colour;

constexpr int intensity = 8;

constexpr std::string_view title = "  Transfer Data Files to or from Diskette  ";

// Code page 437: double lines, triangles, a single line, a corner.
constexpr std::string_view arrow_right = "\xCD\xCD\xCD\xCD\xCD\x10";
constexpr std::string_view arrow_left = "\x11\xCD\xCD\xCD\xCD\xCD";
constexpr std::string_view enter_symbol = "\x11\xC4\xD9";
constexpr std::string_view switch_right = "\xC4\x10";
constexpr std::string_view switch_left = "\x11\xC4";

constexpr std::string_view origin_label = "Origin     ";
constexpr std::string_view destination_label = "Destination";

// The longest path a header shows whole; a longer one shows ".." and its
// last 15 characters.
constexpr std::size_t longest_shown_path = 17;

}  // namespace

void TransferScreen::REDRAW(int mode) {
    toolkit::CLEARTEXT(1, 1, 80, 25, grey, black);
    DRAWSCREEN(mode);
    DL.UPDATE();
    ML.UPDATE();
    draw_path(DL, BLP);
    draw_path(ML, BLP2);
}

void TransferScreen::DRAWSCREEN(int mode) {
    toolkit::BOX(1, 1, 80, 24, white, cyan, toolkit::frame::double_line);
    toolkit::HORIZLINE(2, 79, 2, black, grey, toolkit::frame::double_line);
    toolkit::BOX(9, 4, 27, 20, cyan, black, toolkit::frame::single);
    toolkit::BOX(45, 4, 63, 20, cyan, black, toolkit::frame::single);
    toolkit::HORIZLINE(2, 79, 22, cyan, black, toolkit::frame::double_line);
    draw_direction(mode);
    const common::FBATTRREC status = common::GLOBALS->ATTR(common::STATUS);
    toolkit::WRITECENTER(2, status.FG, status.BG, title);
    HELPLINE(mode);
}

void TransferScreen::draw_direction(int mode) const {
    const bool left_is_origin = mode == left_origin;
    toolkit::WRITEAT(33, 11, cyan, black, left_is_origin ? arrow_right : arrow_left);
    toolkit::WRITEAT(BLP, 21, white, black, left_is_origin ? origin_label : destination_label);
    toolkit::WRITEAT(BLP2, 21, white, black, left_is_origin ? destination_label : origin_label);
}

// Key names with the intensity bit of the HELP foreground set, their
// descriptions with it cleared, one after another from column 3.
void TransferScreen::HELPLINE(int mode) const {
    const common::FBATTRREC help = common::GLOBALS->ATTR(common::HELP);
    toolkit::CLEARTEXT(2, 23, 79, 23, help.FG, help.BG);
    const struct {
        std::string_view name;
        std::string_view description;
    } pieces[] = {
        {"F2", "-Update  "},       {"F3", "-Drive  "},
        {"F4", "-Rename  "},       {"Del", "-Delete  "},
        {enter_symbol, "-Copy  "}, {mode == left_origin ? switch_right : switch_left, " Switch  "},
        {"F10", "-Exit"},
    };
    int column = 3;
    for (const auto& piece : pieces) {
        toolkit::WRITEAT(column, 23, help.FG | intensity, help.BG, piece.name);
        column += static_cast<int>(piece.name.size());
        toolkit::WRITEAT(column, 23, help.FG & ~intensity, help.BG, piece.description);
        column += static_cast<int>(piece.description.size());
    }
}

void TransferScreen::draw_path(const DIRLIST& pane, int column) {
    const std::string& path = pane.CURRENTPATH;
    const std::string shown =
        path.size() > longest_shown_path ? ".." + path.substr(path.size() - 15) : path;
    toolkit::WRITEAT(column, 4, grey, black, shown);
}

}  // namespace zarn::maintenance::filemav
