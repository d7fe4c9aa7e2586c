/*
 * Holds recent report lines in a ring and draws them in batches, oldest first. Whoever writes to
 * the screen directly must call draw first, because lines stay kept until a later add or draw
 * brings them out.
 */
#include "checker/screen_log.h"

#include <algorithm>

#include "platform/presenter.h"
#include "toolkit/screen.h"

namespace zarn::checker {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr char bell = '\a';

}  // namespace

void ScreenLog::add(std::string_view line) {
    if (count_ == kept_lines) {
        // The oldest line scrolls off unseen; its bells ring all the same.
        bells_ += lines_[first_].bells;
        first_ = after(first_);
        --count_;
    }
    // The slot after the newest line, wrapped round: with 25 rows, first_ 3 and count_ 24 give 27,
    // hence slot 2, the one just freed.
    std::size_t slot = first_ + count_;
    if (slot >= kept_lines) slot -= kept_lines;
    Kept& kept = lines_[slot];
    kept.text.assign(line);
    kept.bells = line.find(bell) == std::string_view::npos
                     ? 0
                     : static_cast<int>(std::count(line.begin(), line.end(), bell));
    ++count_;
    if (++since_look_ < lines_per_look) return;
    since_look_ = 0;
    // Reached on every 16th line since the last look or draw.
    if (std::chrono::steady_clock::now() - drawn_at_ >= interval) draw();
}

void ScreenLog::draw() {
    for (; bells_ > 0; --bells_) platform::presenter().beep();
    for (; count_ > 0; --count_) {
        toolkit::write_console(lines_[first_].text);
        toolkit::write_console(line_end);
        first_ = after(first_);
    }
    first_ = 0;
    since_look_ = 0;
    platform::presenter().show();
    drawn_at_ = std::chrono::steady_clock::now();
}

}  // namespace zarn::checker
