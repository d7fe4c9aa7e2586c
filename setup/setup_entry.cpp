/*
 * Setup's screen clearing, handed straight to the helper in common.
 */
#include "setup/setup_entry.h"

#include "common/program_entry.h"

namespace zarn::setup {

void CLEAR() { common::clear_in_background(); }

}  // namespace zarn::setup
