/*
 * Feeds typed keys to the code under test and reads back what it drew. FakeScreen and its
 * presenter share one record: type adds keys at the back and read_key takes them from the front.
 * The screen queries go straight to the video memory, without the presenter.
 */
#include "tests/support/fake_presenter.h"

#include <gtest/gtest.h>

#include "platform/video.h"

namespace zarn::testing {

int FakePresenter::read_key(const std::function<void()>& idle) {
    // The hook runs before the queue is looked at, so a key that it adds can still be taken.
    if (idle) {
        idle();
        ++record_->idle_calls;
    }
    if (record_->keys.empty()) {
        ADD_FAILURE() << "the code under test waited for a key that the test did not type";
        return platform::key::escape;
    }
    const int key = record_->keys.front();
    record_->keys.pop_front();
    ++record_->key_reads;
    return key;
}

FakeScreen::FakeScreen()
    : record_(std::make_shared<FakePresenter::Record>()),
      installed_(std::make_unique<FakePresenter>(record_)) {
    bios::video() = bios::VideoState();
}

// The video memory outlives this object, so it is reset for the next user.
FakeScreen::~FakeScreen() { bios::video() = bios::VideoState(); }

void FakeScreen::type(std::initializer_list<int> keys) {
    record_->keys.insert(record_->keys.end(), keys.begin(), keys.end());
}

void FakeScreen::type(std::string_view characters) {
    // Without the cast, characters above 127 would become negative keys where char is signed.
    for (const char c : characters) record_->keys.push_back(static_cast<unsigned char>(c));
}

std::string FakeScreen::row_text(int row) const {
    std::string text;
    for (int column = 0; column < bios::screen_columns; ++column) {
        text += static_cast<char>(bios::read_cell(row - 1, column).character);
    }
    return text;
}

int FakeScreen::attribute_at(int column, int row) const {
    return bios::read_cell(row - 1, column - 1).attribute;
}

}  // namespace zarn::testing
