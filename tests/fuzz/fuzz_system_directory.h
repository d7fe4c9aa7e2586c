#pragma once
// The temporary system directory of a fuzzer process, made once at its
// start and removed at its end: the DOS layer's C:\ZARN, into which every
// input is written.

#include <filesystem>

namespace zarn::testing {

// Makes the directory, names it in ZARN_SYSTEM_DIR (the DOS layer makes its
// drives from that on first use) and has it removed at exit. Ends the
// process when it cannot be made.
const std::filesystem::path& make_fuzz_system_directory();

}  // namespace zarn::testing
