#pragma once
// What every fuzzer shares: a temporary system directory for the process,
// the writing of an input as a host file, and the report of broken promises.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zarn::testing {

// Makes the process's temporary system directory (once; later calls give the
// same one), names it in ZARN_SYSTEM_DIR (the DOS layer makes its drives from
// that on first use: C:\ZARN is there) and has it removed at exit. Ends the
// process when it cannot be made.
const std::filesystem::path& make_fuzz_system_directory();

// Writes `bytes` as the whole host file `path`; aborts when it cannot.
void write_fuzz_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reports each broken promise and ends the run as a finding when there is
// one.
void abort_on_broken_promises(const std::vector<std::string>& broken_promises);

}  // namespace zarn::testing
