#pragma once
// The inputs a fuzzer ever failed on, kept as files in a folder of the
// source tree (beside a README.md that is not one), for the unit tests that
// replay them as parameterised tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zarn::testing {

// The names of the kept inputs in the folder, sorted.
std::vector<std::string> kept_input_names(const std::filesystem::path& folder);
// The bytes of a file.
std::string file_bytes(const std::filesystem::path& path);
// A test name for a kept input: its name with every character other than a
// letter or a digit made '_'.
std::string kept_input_test_name(const ::testing::TestParamInfo<std::string>& info);

}  // namespace zarn::testing
