#include "tests/maintenance/scrolling_screen.h"

#include <functional>
#include <utility>

#include "platform/presenter.h"
#include "platform/video.h"

namespace zarn::testing {

namespace {

// More steps than the longest message has characters.
constexpr int steps_per_message = 200;

std::string screen_rows() {
    std::string rows;
    for (int row = 0; row < bios::screen_rows; ++row) {
        for (int column = 0; column < bios::screen_columns; ++column) {
            rows += static_cast<char>(bios::read_cell(row, column).character);
        }
        rows += '\n';
    }
    return rows;
}

// The headless presenter, except that a poll for a key sees none until it
// has been asked steps_per_message times since the last key was read, and
// that each timed wait (a message's step) keeps the screen.
class ScrollingPresenter : public platform::Presenter {
public:
    ScrollingPresenter(std::unique_ptr<platform::Presenter> inner,
                       std::shared_ptr<std::string> scrolled)
        : inner_(std::move(inner)), scrolled_(std::move(scrolled)) {}

    void show() override { inner_->show(); }
    int read_key(const std::function<void()>& idle) override {
        polls_ = 0;
        return inner_->read_key(idle);
    }
    bool key_waiting() override {
        if (++polls_ < steps_per_message) return false;
        return inner_->key_waiting();
    }
    void delay_ms(int milliseconds) override {
        inner_->delay_ms(milliseconds);
        *scrolled_ += screen_rows();
    }
    void beep() override { inner_->beep(); }
    bool has_colours() const override { return inner_->has_colours(); }
    void release() override { inner_->release(); }
    void resume() override { inner_->resume(); }

private:
    std::unique_ptr<platform::Presenter> inner_;
    std::shared_ptr<std::string> scrolled_;
    int polls_ = 0;
};

}  // namespace

ScrollingScreen::ScrollingScreen(const TempSystem& system, std::string_view script)
    : screen_(system, script, [scrolled = scrolled_](std::unique_ptr<platform::Presenter> inner) {
          return std::make_unique<ScrollingPresenter>(std::move(inner), scrolled);
      }) {}

}  // namespace zarn::testing
