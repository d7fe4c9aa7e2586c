// Every input on which the merge fuzzer ever failed (tests/fuzz/
// merge_regressions, each file named after what it found) goes through the
// fuzzer's own routine again, in the ordinary builds and the sanitizer
// build: the merge must keep its promises on it. The seeds' kinds of input
// go through it too, so that the routine itself is seen to accept and merge.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fuzz/merge_input.h"
#include "tests/merge/survey_builder.h"
#include "tests/support/kept_inputs.h"

namespace zarn::merge::testing {
namespace {

std::filesystem::path regressions_directory() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" /
           "merge_regressions";
}

class MergeFuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(MergeFuzzRegression, KeepsThePromises) {
    const std::filesystem::path input = regressions_directory() / GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(input)) << input;
    for (const std::string& broken : merge_bytes(zarn::testing::contents_of(input)))
        ADD_FAILURE() << broken;
}

INSTANTIATE_TEST_SUITE_P(
    KeptInputs, MergeFuzzRegression,
    ::testing::ValuesIn(zarn::testing::kept_input_names(regressions_directory())),
    zarn::testing::kept_input_test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MergeFuzzRegression);

TEST(MergeFuzzInput, SplitsTheBytesIntoPairsAndMergesThem) {
    const std::string head = head1_card(Head1()) + head2_card({{"Beach", "101"}});
    const std::string accepted = std::string("\x02\x02", 2) + head + head + data_card(DataCard());
    EXPECT_TRUE(merge_bytes(accepted).empty());
    // Short inputs and no headers are refused, and refused inputs write nothing.
    for (const std::string& refused :
         {std::string(), std::string("\x01"), std::string(700, '\x07')}) {
        EXPECT_TRUE(merge_bytes(refused).empty());
    }
}

}  // namespace
}  // namespace zarn::merge::testing
