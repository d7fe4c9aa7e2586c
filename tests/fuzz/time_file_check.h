#pragma once
// Reads whatever bytes come as a survey time file and prints its schedule
// report, checking what the reading and the report promise: one echo line
// for every whole record and one for a cut tail (a record not reported), the
// same reading when the bytes come in pieces, a table that stays within its
// 50 slots a day, and a report whose heading lines are 137 characters, whose
// blocks are six lines of 119 characters and an empty line, one block for
// every slot, and which ends with the form feed. The fuzzer runs it on arbitrary bytes, and
// a unit test replays through it every input that ever made it crash.

#include <string>
#include <string_view>
#include <vector>

namespace zarn::testing {

// The broken promises, none when all held.
std::vector<std::string> check_time_file(std::string_view bytes);

}  // namespace zarn::testing
