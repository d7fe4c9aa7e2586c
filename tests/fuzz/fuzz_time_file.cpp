// libFuzzer target: the input's bytes are a survey time file, read into the
// table of survey periods with its echo and printed as the survey schedule
// report (time_file_check.h). A crash, a sanitizer report, a hang or a
// broken promise is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/time_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> broken =
        zarn::testing::check_time_file(std::string_view(reinterpret_cast<const char*>(data), size));
    zarn::testing::abort_on_broken_promises(broken);
    return 0;
}
