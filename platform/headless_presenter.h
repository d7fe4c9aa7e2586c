#pragma once
// The presenter without a terminal (setting SCREEN=headless): keys come from
// a key script, and every key wait appends the screen to a transcript, as
// does the end of a program on a run-time error (a block headed "(end)").

#include <memory>
#include <string_view>

#include "platform/presenter.h"

namespace zarn::platform {

std::unique_ptr<Presenter> make_headless_presenter();

// Appends the line "*** <message>" to the transcript (setting TRANSCRIPT;
// nothing without one), for a program that ends before it has a presenter.
void append_transcript_note(std::string_view message);

}  // namespace zarn::platform
