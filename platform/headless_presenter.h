#pragma once
// The presenter without a terminal (setting SCREEN=headless): keys come from
// a key script, and every key wait appends the screen to a transcript, as
// does the end of a program on a run-time error (a block headed "(end)").

#include <memory>

#include "platform/presenter.h"

namespace zarn::platform {

std::unique_ptr<Presenter> make_headless_presenter();

}  // namespace zarn::platform
