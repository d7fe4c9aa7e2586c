#include "shell/colors.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/colour_file.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"
#include "shell/shell_state.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::shell {

namespace {

constexpr std::size_t colour_file_size = 2 * common::ATTRCOUNT;
using ColourBytes = std::array<std::uint8_t, colour_file_size>;

common::ATTRARRAY screen_defaults() {
    return toolkit::COLORSCREEN() ? colour_screen_defaults : monochrome_defaults;
}

common::ATTRARRAY attributes_of(const ColourBytes& bytes) {
    common::ATTRARRAY attributes;
    for (std::size_t role = 0; role < attributes.size(); ++role) {
        attributes[role] = common::FBATTRREC{bytes[2 * role], bytes[2 * role + 1]};
    }
    return attributes;
}

// The colours of an existing file. One that cannot be opened, or is too
// short to hold every role, gives the defaults rather than leave roles
// unset (black on black). The file is not rewritten either way.
common::ATTRARRAY read_colour_file() {
    dos::DosFile file;
    if (dos::open_file(common::COLORSFNAME, dos::OpenMode::read, file) != dos::code::success) {
        toolkit::BEEP();
        return screen_defaults();
    }
    ColourBytes bytes{};
    // 100 is the read that found fewer bytes than asked for.
    const int result = file.read(bytes.data(), bytes.size());
    if (result == dos::code::disk_read_error) return screen_defaults();
    if (result != dos::code::success) platform::runtime_error_end(result);
    file.close();
    return attributes_of(bytes);
}

// A file that cannot be made gives a beep; one that cannot be written ends
// the shell with the run-time error. The old file, if any, stays whole.
void write_default_colour_file(const common::ATTRARRAY& attributes) {
    const int result = common::write_colour_file(attributes);
    if (result == dos::code::success) return;
    if (result < dos::code::disk_read_error) {
        toolkit::BEEP();
        return;
    }
    platform::runtime_error_end(result);
}

}  // namespace

void GETCOLORS() {
    if (toolkit::EXIST(common::COLORSFNAME)) {
        GLOBALS().set_ATTRS(read_colour_file());
        return;
    }
    const common::ATTRARRAY defaults = screen_defaults();
    GLOBALS().set_ATTRS(defaults);
    write_default_colour_file(defaults);
}

}  // namespace zarn::shell
