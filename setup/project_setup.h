#pragma once
// Setup's operation 1: the project table and the project directories.

#include <string_view>

namespace zarn::setup {

void SETUPPROJECT();

// Erases every file of directory `dir` (a DOS path) whose name matches `mask`.
void DELETEMATCHINGFILES(std::string_view dir, std::string_view mask);

}  // namespace zarn::setup
