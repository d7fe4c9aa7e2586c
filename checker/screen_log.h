#pragma once
// The report on the screen: its lines go to the scrolling console, but only
// when the user can see them. The terminal shows the video memory when it
// is told to, so the lines are kept and drawn every 50 ms (and whenever
// something else is about to show or read the screen); of a burst of lines
// only the last screenful is drawn, since every line takes at least one row
// and the earlier ones would scroll off unseen. The screen then holds what
// drawing every line would have left, and every bell in a line still rings.

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/video.h"

namespace zarn::checker {

class ScreenLog {
public:
    // Keeps a line (drawn with a line end after it); may draw.
    void add(std::string_view line);
    // Draws the lines kept so far and shows the screen.
    void draw();

private:
    // As many lines as can still be seen after a burst: a screenful.
    static constexpr std::size_t kept_lines = bios::screen_rows;
    static constexpr std::chrono::milliseconds interval{50};
    // How many lines come between two looks at the clock.
    static constexpr int lines_per_look = 16;

    struct Kept {
        std::string text;
        int bells = 0;
    };

    static std::size_t after(std::size_t slot) { return slot + 1 == kept_lines ? 0 : slot + 1; }

    std::array<Kept, kept_lines> lines_;
    std::size_t first_ = 0;  // the oldest line kept
    std::size_t count_ = 0;
    int bells_ = 0;  // in lines that scrolled off before they were drawn
    int since_look_ = 0;
    std::chrono::steady_clock::time_point drawn_at_{};
};

}  // namespace zarn::checker
