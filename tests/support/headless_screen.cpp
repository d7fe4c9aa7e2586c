/*
 * Points the environment at files of the temporary system, then installs the headless presenter,
 * so the code under test finds its keys and leaves its transcript there. Results come back two
 * ways: the transcript from its file, single rows and attributes straight from video memory.
 */
#include "tests/support/headless_screen.h"

#include <utility>

#include "platform/headless_presenter.h"
#include "platform/video.h"

namespace zarn::testing {

namespace {

constexpr const char* script_file = "headless-keys.txt";
constexpr const char* transcript_file = "headless-transcript.txt";

std::string write_script(const TempSystem& system, std::string_view script) {
    system.write_file(script_file, script);
    return system.host(script_file);
}

}  // namespace

HeadlessScreen::HeadlessScreen(const TempSystem& system, std::string_view script,
                               PresenterWrap wrap)
    : system_(system),
      keys_("ZARN_KEYS", write_script(system, script)),
      inherited_keys_("ZARN_KEYS_FD", std::nullopt),
      transcript_("ZARN_TRANSCRIPT", system.host(transcript_file)),
      screen_("ZARN_SCREEN", "headless") {
    // Cleared before the presenter exists, so no cells of an earlier test remain.
    bios::video() = bios::VideoState();
    std::unique_ptr<platform::Presenter> presenter = platform::make_headless_presenter();
    presenter_.emplace(wrap ? wrap(std::move(presenter)) : std::move(presenter));
}

HeadlessScreen::~HeadlessScreen() {
    // The presenter goes while the variables still hold their test values; as members they are
    // restored only after this body.
    presenter_.reset();
    bios::video() = bios::VideoState();
}

std::string HeadlessScreen::transcript() const { return system_.read_file(transcript_file); }

std::string HeadlessScreen::row_text(int row) const {
    std::string text;
    for (int column = 0; column < bios::screen_columns; ++column) {
        text += static_cast<char>(bios::read_cell(row - 1, column).character);
    }
    return text;
}

int HeadlessScreen::attribute_at(int column, int row) const {
    // Callers count from 1, read_cell from 0 with the row first: column 10, row 5 is read_cell(4,
    // 9).
    return bios::read_cell(row - 1, column - 1).attribute;
}

}  // namespace zarn::testing
