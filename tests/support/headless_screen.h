#pragma once
// Runs code under test on the headless presenter, as whole programs are
// tested: the keys come from a key script (tests/journeys/README.md gives
// its names), and every key wait appends the screen to a transcript. The
// video memory starts blank and is reset again afterwards.
//
//   TempSystem system;
//   HeadlessScreen screen(system, "abc<Enter>");
//   ... code that reads keys ...
//   screen.transcript(), screen.row_text(5), screen.attribute_at(10, 5)

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/presenter.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

class HeadlessScreen {
public:
    // Takes the headless presenter and gives the one to install: a test's
    // own presenter around it.
    using PresenterWrap =
        std::function<std::unique_ptr<platform::Presenter>(std::unique_ptr<platform::Presenter>)>;

    HeadlessScreen(const TempSystem& system, std::string_view script, PresenterWrap wrap = {});
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // Everything the key waits have left in the transcript so far.
    std::string transcript() const;
    // Row `row` (1 to 25) of the screen now, as its 80 character bytes.
    std::string row_text(int row) const;
    // The attribute byte of the cell at column, row (from 1) now.
    int attribute_at(int column, int row) const;

private:
    const TempSystem& system_;
    ScopedVariable keys_;
    ScopedVariable inherited_keys_;
    ScopedVariable transcript_;
    ScopedVariable screen_;
    std::optional<platform::ScopedPresenter> presenter_;
};

}  // namespace zarn::testing
