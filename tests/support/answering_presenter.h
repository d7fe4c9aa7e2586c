#pragma once
// A presenter that answers every key wait with Enter at once and counts the
// waits, for code run where no one can press a key (a fuzzer, a benchmark)
// that may still wait for one.

#include "platform/presenter.h"

namespace zarn::testing {

class AnsweringPresenter final : public platform::Presenter {
public:
    int key_waits() const { return key_waits_; }

    void show() override {}
    int read_key(const std::function<void()>&) override {
        ++key_waits_;
        return platform::key::enter;
    }
    bool key_waiting() override { return false; }
    void delay_ms(int) override {}
    void beep() override {}
    bool has_colours() const override { return true; }
    void release() override {}
    void resume() override {}

private:
    int key_waits_ = 0;
};

}  // namespace zarn::testing
