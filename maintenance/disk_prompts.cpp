#include "maintenance/disk_prompts.h"

#include "common/globals.h"
#include "common/userint3.h"
#include "platform/presenter.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::maintenance {

void set_prompt_colours() {
    const common::FBATTRREC static_colours = common::GLOBALS->ATTR(common::STATIC);
    toolkit::RTTT.FCOL = static_colours.FG;
    toolkit::RTTT.BCOL = static_colours.BG;
    toolkit::RTTT.ENDKEYS = {platform::key::enter, platform::key::escape};
}

std::optional<std::string> ask_disk_drive() {
    std::string drive =
        toolkit::READ_STRING_UPPER(20, 12, 1, "Disk in drive: ", toolkit::frame::none, "");
    if (toolkit::R_CHAR == platform::key::escape) return std::nullopt;
    return drive;
}

void show_message(common::LOGICALATTRS role, std::string_view text, std::uint16_t width) {
    const common::FBATTRREC colours = common::GLOBALS->ATTR(role);
    common::POPMESS(20, 15, colours.FG, colours.BG, text, width);
}

void show_copy_error(int result) {
    show_message(common::ERROR,
                 "There was an error during file copy.  DOS error #" + toolkit::INT_TO_STR(result) +
                     ".  " + std::string(common::CONTINUE),
                 40);
}

}  // namespace zarn::maintenance
