#include "setup/setup_entry.h"

#include "common/globals.h"
#include "common/utils.h"
#include "toolkit/screen.h"

namespace zarn::setup {

namespace {

// Without an accepted shared record there are no colour roles to take: the
// screen is then cleared in the console's plain light grey on black.
constexpr common::FBATTRREC unbound_background{7, 0};

}  // namespace

void CLEAR() {
    const common::FBATTRREC colours =
        common::GLOBALS ? common::GLOBALS->ATTR(common::BACKGROUND) : unbound_background;
    toolkit::CLEARTEXT(1, 1, 80, 25, colours.FG, colours.BG);
}

void QUIT() { CLEAR(); }

}  // namespace zarn::setup
