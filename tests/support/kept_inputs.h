#pragma once
// The inputs a fuzzer ever failed on, kept in a folder of the source tree
// (one file each, named after what it found, beside the folder's README),
// for the unit tests that replay them as parameterised tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zarn::testing {

// The kept inputs' file names, sorted; none when the folder is missing.
std::vector<std::string> kept_input_names(const std::filesystem::path& directory);

// A file's bytes.
std::string contents_of(const std::filesystem::path& path);

// A kept input's name as a test's name, which may hold letters, digits and
// '_' only.
std::string kept_input_test_name(const ::testing::TestParamInfo<std::string>& info);

}  // namespace zarn::testing
