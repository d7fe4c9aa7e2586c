#pragma once
// Arbitrary bytes as survey files for the merge, merged in memory with remark
// reports on, and what the merge then promises checked: a refused input
// leaves every output unopened and unwritten; an accepted one is merged
// whole into records of whole size, with entry times within the day. The
// fuzzer runs it on its inputs, and a unit test replays through it every
// input that ever made it fail.
//
// The bytes: the first gives the cards of the first ".DAY" file, the second
// those of the first ".END" file, 322 bytes each (fewer where the input ends
// first); what is left is the second pair's ".DAY" file, when there is any,
// with an empty ".END" file.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::merge::testing {

// The promises the merge broke on the input; none when it kept them all.
std::vector<std::string> merge_bytes(std::string_view bytes);

}  // namespace zarn::merge::testing
