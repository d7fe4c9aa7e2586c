#pragma once
// What the table fuzzers share: a temporary system directory made once per
// process at libFuzzer's initialisation (C:\ZARN is there, and it goes when
// the process ends), the table file in it that each input is written to, and
// the report of broken promises.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// libFuzzer's initialisation (each fuzzer links it from here): makes the
// system directory and points the DOS layer at it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace zarn::testing {

// The table each input is written to, as the engine and as the host name it.
inline constexpr const char* fuzz_table_path = "C:\\ZARN\\FUZZ.DBF";
std::filesystem::path fuzz_table_host_path();

// Writes `bytes` as the whole host file `path`; aborts when it cannot.
void write_fuzz_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reports each broken promise of the engine and ends the run as a finding
// when there is one.
void abort_on_broken_promises(const std::vector<std::string>& broken_promises);

}  // namespace zarn::testing
