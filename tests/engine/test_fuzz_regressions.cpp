// Every input on which the table fuzzer ever crashed (tests/fuzz/regressions,
// each file named after what it found) goes through the fuzzer's own reading
// routine again, in the ordinary builds and the sanitizer build: it must give
// result codes only, and the engine must keep its promises on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fuzz/read_table.h"
#include "tests/support/kept_inputs.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {
namespace {

std::filesystem::path regressions_directory() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "regressions";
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

INSTANTIATE_TEST_SUITE_P(KeptInputs, FuzzRegression,
                         ::testing::ValuesIn(kept_input_names(regressions_directory())),
                         kept_input_test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

}  // namespace
}  // namespace zarn::testing
