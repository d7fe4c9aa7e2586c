/*
 * Owns the process's current presenter and keeps the terminal hand-over tied to it. presenter()
 * creates one on first use, while ScopedPresenter swaps another in and later restores the former
 * one; both register the hand-over again after changing the pointer.
 */
#include "platform/presenter.h"

#include <string_view>

#include "platform/headless_presenter.h"
#include "platform/settings.h"
#include "platform/terminal_handover.h"
#include "platform/terminal_presenter.h"

namespace zarn::platform {

namespace {

std::unique_ptr<Presenter> current_presenter;

// The callbacks hold a bare pointer, so this must run after every change of current_presenter.
// Null clears them.
void hand_over_through(Presenter* presenter) {
    if (presenter == nullptr) {
        set_terminal_handover({});
        return;
    }
    set_terminal_handover({[presenter] { presenter->release(); },
                           [presenter] { presenter->resume(); },
                           [presenter] { presenter->wait_at_end(); }});
}

}  // namespace

namespace key {

int alt_letter(char letter) {
    // The scan codes of the three letter rows of the keyboard.
    struct Row {
        std::string_view letters;
        int first_scan_code;
    };
    constexpr Row rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const Row& row : rows) {
        const auto index = row.letters.find(upper);
        if (index != std::string_view::npos) {
            // For 'k', the index is 7 in the second row: 128 + 30 + 7 = 165.
            return extended + row.first_scan_code + static_cast<int>(index);
        }
    }
    return 0;
}

}  // namespace key

Presenter& presenter() {
    if (!current_presenter) {
        current_presenter = settings().get("SCREEN") == "headless" ? make_headless_presenter()
                                                                   : make_terminal_presenter();
        hand_over_through(current_presenter.get());
    }
    return *current_presenter;
}

ScopedPresenter::ScopedPresenter(std::unique_ptr<Presenter> replacement)
    : previous_(std::move(current_presenter)) {
    current_presenter = std::move(replacement);
    hand_over_through(current_presenter.get());
}

ScopedPresenter::~ScopedPresenter() {
    // Nested guards must end in reverse order. If none was current before, this leaves null, and
    // the next presenter() call creates one from the settings.
    current_presenter = std::move(previous_);
    hand_over_through(current_presenter.get());
}

}  // namespace zarn::platform
