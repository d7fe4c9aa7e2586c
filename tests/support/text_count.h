#pragma once
// Counts of a text in what a test read back: a transcript, a screen, a file.

#include <string_view>

namespace zarn::testing {

// How many times `part` stands in `text`, none of them overlapping.
int count_of(std::string_view text, std::string_view part);

// The beeps a headless transcript holds.
int beeps_in(std::string_view transcript);

}  // namespace zarn::testing
