/*
 * Gives the table fuzzers their start-up hook, which makes the system directory, and the host path
 * of FUZZ.DBF.
 */
#include "tests/fuzz/fuzz_system.h"

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zarn::testing::make_fuzz_system_directory();
    return 0;
}

namespace zarn::testing {

std::filesystem::path fuzz_table_host_path() { return make_fuzz_system_directory() / "FUZZ.DBF"; }

}  // namespace zarn::testing
