#pragma once
// The presenter on a real terminal, through ncursesw.

#include <cstdint>
#include <memory>

#include "platform/presenter.h"

namespace zarn::platform {

std::unique_ptr<Presenter> make_terminal_presenter();

// How an attribute byte is shown where there are no colours to show it
// with: on a terminal without colours, and in the black-and-white and
// monochrome video modes.
//
// The monochrome adapter's own attributes look as on that adapter: 07
// normal, 0F bright, 01 underlined (09 bright too), 70 reverse, 00 not shown.
// Any other is a colour attribute, shown so that what its colours made
// different stays apart: reverse where the background is lighter than the
// foreground, bold where the foreground is a bright colour, underlined
// where a light background holds a foreground at least as light; a
// foreground of a dark background's own colour is not shown. The blink bit
// is not shown. Three terminal
// attributes cannot tell all 128 combinations apart: those that stand for
// one another are the ones whose colours differ least in lightness.
struct MonochromeLook {
    bool hidden = false;  // the cell shows a blank
    bool reverse = false;
    bool bold = false;
    bool underline = false;
    bool operator==(const MonochromeLook&) const = default;
};
MonochromeLook monochrome_look(std::uint8_t attribute);

}  // namespace zarn::platform
