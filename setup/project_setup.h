#pragma once
// Setup's operation 1: the project table and the project directories.

namespace zarn::setup {

void SETUPPROJECT();

}  // namespace zarn::setup
