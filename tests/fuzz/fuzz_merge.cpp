// libFuzzer target: the input's bytes are survey files (merge_input.h),
// checked and merged in memory. A crash, a sanitizer report, a hang or a
// broken promise of the merge is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/merge_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> broken = zarn::merge::testing::merge_bytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        for (const std::string& promise : broken) {
            std::fprintf(stderr, "broken promise: %s\n", promise.c_str());
        }
        std::abort();
    }
    return 0;
}
