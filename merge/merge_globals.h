#pragma once
// The merge program's hold on the menu shell's shared state record, and its
// clock. Brisken reads the colours and the current project's directory from
// the record and never writes it.

#include <optional>
#include <string_view>

#include "common/utils.h"

namespace zarn::merge {

// The colours of the private record with which Brisken runs when the
// shell's record cannot be bound (started by hand, say).
inline constexpr common::ATTRARRAY private_colours = {{
    {10, 1},  // BACKGROUND
    {7, 1},   // STATIC
    {0, 3},   // HIGHLIGHT
    {0, 7},   // STATUS
    {14, 2},  // INPUT
    {0, 7},   // HELP
    {10, 1},  // FRAME
    {14, 4},  // ALERT
    {14, 4},  // ERROR
}};

// Shows the two location words at column 10 of row 10 in yellow on red, then
// binds the shell's record into common::GLOBALS by the binding rule; when the
// test fails, three short beeps and a private record of the colours above,
// all else zero or empty, for the rest of the run. Installs SHOWTIMEHOOK as
// the idle hook of GETKEY.
void INITGLOBALS(std::optional<std::string_view> segment_word,
                 std::optional<std::string_view> offset_word);

// The clock: the time of day right-aligned in columns 65 to 79 of row 1, in
// the STATUS colours of the record.
void SHOWTIMEHOOK();

// The colour pair of a role in the record Brisken holds (the private
// colours before INITGLOBALS).
common::FBATTRREC colour_of(common::LOGICALATTRS role);

}  // namespace zarn::merge
