// libFuzzer target: the input's bytes are survey files (merge_input.h),
// checked and merged in memory. A crash, a sanitizer report, a hang or a
// broken promise of the merge is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/merge_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> broken = zarn::merge::testing::merge_bytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    zarn::testing::abort_on_broken_promises(broken);
    return 0;
}
