// Every input on which the table fuzzer ever crashed (tests/fuzz/regressions,
// each file named after what it found) goes through the fuzzer's own reading
// routine again, in the ordinary builds and the sanitizer build: it must give
// result codes only, and the engine must keep its promises on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/read_table.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {
namespace {

std::filesystem::path regressions_directory() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "regressions";
}

// The kept inputs, by name; the folder's README is not one.
std::vector<std::string> regression_names() {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(regressions_directory(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "README.md") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string contents_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, GivesCodesAndKeepsThePromises) {
    const TempSystem system;
    const std::filesystem::path input = regressions_directory() / GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(input)) << input;
    system.write_file("ZARN/FUZZ.DBF", contents_of(input));

    const TableReading reading = read_table("C:\\ZARN\\FUZZ.DBF");

    for (const std::string& broken : reading.broken_promises) ADD_FAILURE() << broken;
}

// Test names may hold letters, digits and '_' only.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(KeptInputs, FuzzRegression, ::testing::ValuesIn(regression_names()),
                         test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

}  // namespace
}  // namespace zarn::testing
