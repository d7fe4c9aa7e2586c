// Every input on which the survey fuzzer ever failed (tests/fuzz/
// survey_regressions, each file named after what it found) goes through the
// fuzzer's own routine again, in the ordinary builds and the sanitizer
// build: the checker must keep its promises on it. Some bad inputs that
// need no fuzzer to be found go through it too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/checker/survey_lines.h"
#include "tests/fuzz/check_survey.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/kept_inputs.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {
namespace {

std::filesystem::path regressions_directory() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" /
           "survey_regressions";
}

void expect_promises_kept(std::string_view bytes) {
    const TempSystem system;
    const FakeScreen screen;
    const SurveyCheck check = check_survey(bytes, system.system_dir());
    for (const std::string& broken : check.broken_promises) ADD_FAILURE() << broken;
}

class SurveyFuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(SurveyFuzzRegression, KeepsThePromises) {
    const std::filesystem::path input = regressions_directory() / GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(input)) << input;
    expect_promises_kept(contents_of(input));
}

INSTANTIATE_TEST_SUITE_P(KeptInputs, SurveyFuzzRegression,
                         ::testing::ValuesIn(kept_input_names(regressions_directory())),
                         kept_input_test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SurveyFuzzRegression);

TEST(SurveyBadInput, NeitherCrashesNorBreaksAPromise) {
    const std::string minus_everywhere(76, '-');
    const std::string clean = checker::survey_text(
        {checker::clean_header(), checker::clean_data(), "99999", checker::clean_weekend_header(),
         checker::with(checker::clean_data(), {{9, "2"}}), "99999", "-1111"});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"NUL bytes", std::string(200, '\0') + "\r\n" + std::string(100, '\0')},
        {"Ctrl-Z mid-line",
         "12345678 12\x1A"
         "99999\r\n"},
        {"bytes above 7Fh", std::string(300, '\xFF') + "\r\n" + std::string(80, '\x80')},
        {"a megabyte without a line end", std::string(1 << 20, '7')},
        {"a minus in every field", minus_everywhere + "\r\n" + minus_everywhere + "\r\n"},
        {"lone CRs", std::string(500, '\r')},
        {"line ends only", std::string(1000, '\n')},
        // A last byte that is odd puts an older converted file in the way.
        {"a clean file", clean},
        {"a clean file, with an older converted file", clean + "1"},
        {"a clean file without its terminator", clean.substr(0, clean.size() - 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_promises_kept(c.bytes);
    }
}

}  // namespace
}  // namespace zarn::testing
