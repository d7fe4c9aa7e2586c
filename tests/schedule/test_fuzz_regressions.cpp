// Every input on which the survey time file fuzzer ever crashed
// (tests/fuzz/time_file_regressions, each file named after what it found)
// goes through the fuzzer's own check again, in the ordinary builds and the
// sanitizer build: the reading and the report must keep their promises.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/time_file_check.h"

namespace zarn::testing {
namespace {

TEST(TimeFileFuzzRegression, EveryKeptInputKeepsThePromises) {
    const std::filesystem::path kept = std::filesystem::path(__FILE__).parent_path().parent_path() /
                                       "fuzz" / "time_file_regressions";
    ASSERT_TRUE(std::filesystem::is_directory(kept)) << kept;
    for (const auto& entry : std::filesystem::directory_iterator(kept)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        for (const std::string& broken : check_time_file(bytes)) ADD_FAILURE() << broken;
    }
}

}  // namespace
}  // namespace zarn::testing
