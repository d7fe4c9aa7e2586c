// Every input on which a table fuzzer ever failed goes through that fuzzer's
// own routine again, in the ordinary builds and the sanitizer build: the
// reader's kept inputs (tests/fuzz/regressions) and the changer's
// (tests/fuzz/change_regressions), each file named after what it found. Each
// must give result codes only, and the engine must keep its promises on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "tests/fuzz/change_table.h"
#include "tests/fuzz/read_table.h"
#include "tests/support/kept_inputs.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {
namespace {

constexpr const char* table_host = "ZARN/FUZZ.DBF";
constexpr const char* table_path = "C:\\ZARN\\FUZZ.DBF";

std::filesystem::path regressions_directory(const char* folder) {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / folder;
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, GivesCodesAndKeepsThePromises) {
    const TempSystem system;
    const std::filesystem::path input = regressions_directory("regressions") / GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(input)) << input;
    system.write_file(table_host, contents_of(input));

    const TableReading reading = read_table(table_path);

    for (const std::string& broken : reading.broken_promises) ADD_FAILURE() << broken;
}

INSTANTIATE_TEST_SUITE_P(
    KeptInputs, FuzzRegression,
    ::testing::ValuesIn(kept_input_names(regressions_directory("regressions"))),
    kept_input_test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

class FuzzChangeRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzChangeRegression, ChangesAsTheModelSays) {
    const TempSystem system;
    const std::filesystem::path input = regressions_directory("change_regressions") / GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(input)) << input;
    const std::string bytes = contents_of(input);
    const ChangeInput parts = split_change_input(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    system.write_file(table_host, std::string(parts.table.begin(), parts.table.end()));

    const TableChanging changing = change_table(table_path, system.host(table_host), parts.script);

    for (const std::string& broken : changing.broken_promises) ADD_FAILURE() << broken;
}

INSTANTIATE_TEST_SUITE_P(
    KeptInputs, FuzzChangeRegression,
    ::testing::ValuesIn(kept_input_names(regressions_directory("change_regressions"))),
    kept_input_test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzChangeRegression);

}  // namespace
}  // namespace zarn::testing
