#pragma once
// What the PLIM diskette, the year backup and the restore share: the drive
// prompt they start with and the message boxes they show at column 20,
// row 15.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/utils.h"

namespace zarn::maintenance {

// The field reader in the STATIC colours, ending on Enter and Esc, as the
// prompts of these operations read.
void set_prompt_colours();
// "Disk in drive: " at column 20, row 12, starting empty: the entry as typed
// (upper-cased, one character or none, not validated); none after Esc.
std::optional<std::string> ask_disk_drive();

// POPMESS at column 20, row 15 in the colours of `role`.
void show_message(common::LOGICALATTRS role, std::string_view text, std::uint16_t width);
// "There was an error during file copy.  DOS error #" + the copy's result +
// ".  Press ENTER to continue.  ", in the ERROR colours.
void show_copy_error(int result);

}  // namespace zarn::maintenance
