#include "shell/colors.h"

#include <array>
#include <cstddef>
#include <cstdint>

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

ColourBytes bytes_of(const common::ATTRARRAY& attributes) {
    ColourBytes bytes{};
    for (std::size_t role = 0; role < attributes.size(); ++role) {
        bytes[2 * role] = attributes[role].FG;
        bytes[2 * role + 1] = attributes[role].BG;
    }
    return bytes;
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

void write_colour_file(const common::ATTRARRAY& attributes) {
    dos::DosFile file;
    if (dos::create_file(common::COLORSFNAME, file) != dos::code::success) {
        toolkit::BEEP();
        return;
    }
    const ColourBytes bytes = bytes_of(attributes);
    if (const int result = file.write(bytes.data(), bytes.size()); result != dos::code::success) {
        platform::runtime_error_end(result);
    }
    file.close();
}

}  // namespace

void GETCOLORS() {
    if (toolkit::EXIST(common::COLORSFNAME)) {
        GLOBALS().set_ATTRS(read_colour_file());
        return;
    }
    const common::ATTRARRAY defaults = screen_defaults();
    GLOBALS().set_ATTRS(defaults);
    write_colour_file(defaults);
}

}  // namespace zarn::shell
