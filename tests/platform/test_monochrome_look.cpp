// How the terminal presenter shows attribute bytes where it has no colours:
// the monochrome adapter's attributes as that adapter showed them, and
// colour attributes so that what their colours set apart stays apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "platform/terminal_presenter.h"

namespace zarn::platform {

void PrintTo(const MonochromeLook& look, std::ostream* out) {
    *out << (look.hidden ? "hidden " : "") << (look.reverse ? "reverse " : "")
         << (look.bold ? "bold " : "") << (look.underline ? "underline" : "");
}

namespace {

constexpr MonochromeLook plain{};
constexpr MonochromeLook hidden{.hidden = true};
constexpr MonochromeLook reverse{.reverse = true};
constexpr MonochromeLook bold{.bold = true};
constexpr MonochromeLook underline{.underline = true};
constexpr MonochromeLook bold_underline{.bold = true, .underline = true};
constexpr MonochromeLook reverse_bold{.reverse = true, .bold = true};

std::string hex(std::uint8_t attribute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", attribute);
    return text;
}

TEST(MonochromeLook, EachAttributeByte) {
    struct Case {
        std::uint8_t attribute;
        MonochromeLook look;
    };
    const Case cases[] = {
        // The monochrome adapter's own, blinking or not.
        {0x07, plain},
        {0x0F, bold},
        {0x01, underline},
        {0x09, bold_underline},
        {0x70, reverse},
        {0x00, hidden},
        {0x87, plain},
        {0xF0, reverse},
        // A background lighter than the foreground: reverse.
        {0x30, reverse},       // black on cyan
        {0x74, reverse},       // red on light grey
        {0xF4, reverse},       // red on white (the blink bit set)
        {0x78, reverse_bold},  // dark grey on light grey
        {0x21, reverse},       // blue on green
        // A darker background: as on black, bright colours bold.
        {0x17, plain},  // light grey on blue
        {0x1E, bold},   // yellow on blue
        {0x4F, bold},   // white on red
        {0x02, plain},  // green on black
        {0x0A, bold},   // light green on black
        // A light background under a foreground at least as light:
        // underlined.
        {0x7F, bold_underline},  // white on light grey
        {0x7A, bold_underline},  // light green on light grey
        {0x6E, bold_underline},  // yellow on brown
        {0x37, underline},       // light grey on cyan
        {0x77, underline},       // the frames of the monochrome colours
        {0x33, underline},
        // The foreground in a dark background's colour is not seen.
        {0x11, hidden},
        {0x44, hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monochrome_look(c.attribute), c.look) << hex(c.attribute);
    }
}

// The roles that the shell draws side by side: the menu's items and its
// bar, the screen and its status and help lines.
struct Palette {
    const char* name;
    std::uint8_t background, items, bar, status, help, frame;
    bool headings_seen;
};

TEST(MonochromeLook, WhatTheMenusDrawSideBySideStaysApart) {
    const Palette palettes[] = {
        {"monochrome defaults", 0x07, 0x70, 0x7F, 0x07, 0x70, 0x77, true},
        // The frame blue on blue: unseen on a colour screen too.
        {"colour defaults", 0x17, 0x17, 0x7A, 0x7B, 0x30, 0x11, false},
        // Normal changed to yellow on blue over the monochrome defaults.
        {"yellow items", 0x07, 0x1E, 0x7F, 0x07, 0x70, 0x77, true},
        {"white items on blue", 0x17, 0x1F, 0x7F, 0x7B, 0x30, 0x11, false},
    };
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.name);
        const auto apart = [](std::uint8_t a, std::uint8_t b) {
            return a == b || !(monochrome_look(a) == monochrome_look(b));
        };
        EXPECT_TRUE(apart(p.items, p.bar)) << hex(p.items) << " " << hex(p.bar);
        EXPECT_TRUE(apart(p.background, p.status));
        EXPECT_TRUE(apart(p.background, p.help));
        EXPECT_TRUE(apart(p.background, p.items));
        // The headings, in the frame's colour on the items' background,
        // show wherever a colour screen shows them.
        const auto heading = static_cast<std::uint8_t>((p.items & 0xF0) | (p.frame & 0x0F));
        EXPECT_EQ(monochrome_look(heading).hidden, !p.headings_seen) << hex(heading);
        // The bar stands out by more than bold alone.
        MonochromeLook items = monochrome_look(p.items);
        MonochromeLook bar = monochrome_look(p.bar);
        items.bold = bar.bold = false;
        EXPECT_FALSE(items == bar) << hex(p.items) << " " << hex(p.bar);
    }
}

}  // namespace
}  // namespace zarn::platform
