#include "shell/initialize.h"

#include "shell/colors.h"
#include "shell/current_project_read.h"
#include "shell/help_text.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::shell {

namespace {

constexpr int white = 15;
constexpr int black = 0;

}  // namespace

void INITIALIZE() {
    toolkit::SET25LINES();
    toolkit::OFFCURSOR();
    GETCOLORS();
    CLEAR();
    BUILDMENUS();
    READHELPTEXT();
    // Until the next step the toolkit's clock is the idle hook, so a message
    // box of the current-project read has that clock on row 1.
    READCRNTPROJINFO();
    toolkit::ASSIGN_IDLE_HOOK(SHOWTIMEHOOK);
    GLOBALS().set_check_words();
    toolkit::set_text_attribute(white, black);
}

}  // namespace zarn::shell
