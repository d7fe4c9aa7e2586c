// libFuzzer target: the input's bytes are a table file, opened and read as
// far as the engine lets them be (read_table.h). A crash, a sanitizer report,
// a hang or a broken promise of the engine is a finding.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_system.h"
#include "tests/fuzz/read_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zarn::testing::write_fuzz_file(zarn::testing::fuzz_table_host_path(),
                                   std::span<const std::uint8_t>(data, size));
    const zarn::testing::TableReading reading =
        zarn::testing::read_table(zarn::testing::fuzz_table_path);
    zarn::testing::abort_on_broken_promises(reading.broken_promises);
    return 0;
}
