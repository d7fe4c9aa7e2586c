#pragma once
// A presenter for unit tests: keys from a list given by the test, and a
// record of what the code under test asked of the display.

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"

namespace zarn::testing {

class FakePresenter : public platform::Presenter {
public:
    // What the test sees of the presenter while it is installed.
    struct Record {
        std::deque<int> keys;  // still to come
        int key_reads = 0;     // keys taken by read_key
        int idle_calls = 0;    // idle hooks run by read_key
        int beeps = 0;
        int shows = 0;
        std::vector<int> delays_ms;
        bool colours = true;
        int releases = 0;
        int resumes = 0;
    };

    explicit FakePresenter(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    void show() override { ++record_->shows; }
    // Runs the idle hook once, then gives the next key. A test whose keys run
    // out fails, and gets Esc so that the code under test can end.
    int read_key(const std::function<void()>& idle) override;
    bool key_waiting() override { return !record_->keys.empty(); }
    void delay_ms(int milliseconds) override { record_->delays_ms.push_back(milliseconds); }
    void beep() override { ++record_->beeps; }
    bool has_colours() const override { return record_->colours; }
    void release() override { ++record_->releases; }
    void resume() override { ++record_->resumes; }

private:
    std::shared_ptr<Record> record_;
};

// Installs a FakePresenter for the lifetime of the object, with a fresh
// video memory (mode 3, blank screen, cursor at the top left).
class FakeScreen {
public:
    FakeScreen();
    ~FakeScreen();
    FakeScreen(const FakeScreen&) = delete;
    FakeScreen& operator=(const FakeScreen&) = delete;

    FakePresenter::Record& record() { return *record_; }
    void type(std::initializer_list<int> keys);
    void type(std::string_view characters);

    // Row `row` (1 to 25) of the screen as its 80 character bytes.
    std::string row_text(int row) const;
    // The attribute byte of the cell at column, row (from 1).
    int attribute_at(int column, int row) const;

private:
    std::shared_ptr<FakePresenter::Record> record_;
    platform::ScopedPresenter installed_;
};

}  // namespace zarn::testing
