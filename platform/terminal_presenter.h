#pragma once
// The presenter on a real terminal, through ncursesw.

#include <memory>

#include "platform/presenter.h"

namespace zarn::platform {

std::unique_ptr<Presenter> make_terminal_presenter();

}  // namespace zarn::platform
