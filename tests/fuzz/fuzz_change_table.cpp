// libFuzzer target: the input is a script of changes followed by a table
// file's bytes; the table is opened, changed as the script says, closed and
// read back against a model of what was written (change_table.h). A crash, a
// sanitizer report, a hang, a broken promise of the engine or a file that
// grows past its records is a finding.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/change_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zarn::testing::ChangeInput input =
        zarn::testing::split_change_input(std::span<const std::uint8_t>(data, size));
    const std::string host = zarn::testing::fuzz_table_host_path().string();
    zarn::testing::write_fuzz_file(host, input.table);
    const zarn::testing::TableChanging changing =
        zarn::testing::change_table(zarn::testing::fuzz_table_path, host, input.script);
    zarn::testing::abort_on_broken_promises(changing.broken_promises);
    return 0;
}
