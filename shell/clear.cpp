/*
 * Blanks the 80 by 25 text screen, reading the BACKGROUND colours afresh at each call.
 */
#include "common/utils.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "toolkit/screen.h"

namespace zarn::shell {

void CLEAR() {
    const common::FBATTRREC background = GLOBALS().ATTR(common::BACKGROUND);
    toolkit::CLEARTEXT(1, 1, 80, 25, background.FG, background.BG);
}

}  // namespace zarn::shell
