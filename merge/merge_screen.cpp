/*
 * Draws the shared parts of the merge screens, with each colour looked up through colour_of at the
 * time of the call.
 */
#include "merge/merge_screen.h"

#include <cstddef>

#include "common/userint3.h"
#include "merge/merge_globals.h"
#include "toolkit/screen.h"

namespace zarn::merge {

namespace {

constexpr int prompt_row = 25;
constexpr int message_column = 20;
constexpr int message_row = 10;
constexpr int message_width = 40;

}  // namespace

void SHOWPROMPTLINE(int k) {
    const common::FBATTRREC help = colour_of(common::HELP);
    toolkit::clear_row(prompt_row, help.FG, help.BG);
    // Row 25 is already blank here, so a number out of range, such as 0, just removes the prompt.
    // A k of 2 shows PROMPTLINES[1].
    if (k < 1 || k > static_cast<int>(PROMPTLINES.size())) return;
    toolkit::WRITECENTER(prompt_row, help.FG, help.BG,
                         PROMPTLINES[static_cast<std::size_t>(k - 1)]);
}

void show_title_screen(std::string_view title) {
    const common::FBATTRREC background = colour_of(common::BACKGROUND);
    const common::FBATTRREC status = colour_of(common::STATUS);
    // This wipes the clock too, which shares row 1 with the title; it returns when SHOWTIMEHOOK
    // next runs.
    toolkit::CLEARTEXT(1, 1, 80, 25, background.FG, background.BG);
    toolkit::clear_row(1, status.FG, status.BG);
    toolkit::WRITECENTER(1, status.FG, status.BG, title);
}

void show_error(std::string_view message) {
    const common::FBATTRREC error = colour_of(common::ERROR);
    common::POPMESS(message_column, message_row, error.FG, error.BG, message, message_width);
}

}  // namespace zarn::merge
