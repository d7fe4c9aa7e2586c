#pragma once
// What the table fuzzers share: libFuzzer's initialisation, which makes the
// process's system directory, and the table file in it that each input is
// written to.

#include <filesystem>

// libFuzzer's initialisation (each table fuzzer links it from here).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace zarn::testing {

// The table each input is written to, as the engine and as the host name it.
inline constexpr const char* fuzz_table_path = "C:\\ZARN\\FUZZ.DBF";
std::filesystem::path fuzz_table_host_path();

}  // namespace zarn::testing
