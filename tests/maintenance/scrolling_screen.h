#pragma once
// A HeadlessScreen with the scrolling messages played through: every key of
// a script counts as typed at once, so a message box would show only the
// start of its text. Here each message scrolls on for a while before it
// sees its key, and every step of it is kept, so that a test can read the
// whole text ("... DOS error #4.  Press ENTER ...") however narrow its field.

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

class ScrollingScreen {
public:
    ScrollingScreen(const TempSystem& system, std::string_view script);

    std::string transcript() const { return screen_.transcript(); }
    // The screen now.
    const HeadlessScreen& screen() const { return screen_; }
    // The screen's rows at every step of every message so far, one after
    // another.
    const std::string& scrolled() const { return *scrolled_; }

private:
    std::shared_ptr<std::string> scrolled_ = std::make_shared<std::string>();
    HeadlessScreen screen_;
};

}  // namespace zarn::testing
