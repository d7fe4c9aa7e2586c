// libFuzzer target: the input's bytes are a survey file, checked as far as
// the checker goes (check_survey.h). A crash, a sanitizer report, a hang or
// a broken promise of the checker is a finding.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/fuzz/check_survey.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The system directory of this process: every input is written over the
// same file in it.
std::filesystem::path system_directory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    system_directory = zarn::testing::make_fuzz_system_directory();
    // No terminal: the check answers its own key waits, and whatever else
    // shows the screen shows it headless.
    ::setenv("ZARN_SCREEN", "headless", 1);
    ::unsetenv("ZARN_TRANSCRIPT");
    ::unsetenv("ZARN_PRINTER");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zarn::testing::SurveyCheck check =
        zarn::testing::check_survey(bytes, system_directory.string());
    zarn::testing::abort_on_broken_promises(check.broken_promises);
    return 0;
}
