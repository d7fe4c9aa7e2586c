/*
 * Builds row 1 as one 80-character string and writes it in a single call, with the project and
 * colours taken from the shell's record. The clock is written separately over the trailing blanks,
 * so a redraw of the line wipes the time until the idle hook next runs.
 */
#include "shell/status_line.h"

#include <string>

#include "shell/current_project_read.h"
#include "shell/release.h"
#include "shell/shell_state.h"
#include "toolkit/dates.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::shell {

namespace {

constexpr int release_width = 25;
constexpr int project_width = 35;
constexpr int rest_width = 20;
// Columns 65 to 79 lie within the 20 blanks at 61 to 80 (25 + 35 = 60 characters come first), so
// the clock covers no project text. Keep these widths in step.
constexpr int clock_column = 65;
constexpr int clock_width = 15;

std::string release_label() {
    return " ZARNion: " + std::to_string(ZARNMAJORVERSION) + "." +
           std::to_string(ZARNMINORVERSION) + "." + std::to_string(ZARNFIXLEVEL);
}

std::string project_label(const common::PROJINFO& project) {
    if (!project_is_current(project)) return "<no current project>";
    return toolkit::STRIP('B', ' ', project.PROJNAME) + " (" +
           toolkit::STRIP('B', ' ', project.PROJDIR) + ")";
}

}  // namespace

std::string status_text(const common::PROJINFO& project) {
    return toolkit::PADLEFT(release_label(), release_width) +
           toolkit::PADCENTER(project_label(project), project_width) + std::string(rest_width, ' ');
}

void SHOWSTATUS() {
    const common::GLOBALSREC record = GLOBALS();
    const common::FBATTRREC status = record.ATTR(common::STATUS);
    toolkit::WRITEAT(1, 1, status.FG, status.BG, status_text(record.CRNTPROJ()));
}

void SHOWTIMEHOOK() {
    const common::FBATTRREC status = GLOBALS().ATTR(common::STATUS);
    toolkit::WRITEAT(clock_column, 1, status.FG, status.BG,
                     toolkit::PADRIGHT(toolkit::TIME(), clock_width));
}

}  // namespace zarn::shell
