/*
 * Makes a uniquely named temporary directory, keeps its path in a function-local static, publishes
 * it in the environment and registers its removal at exit.
 */
#include "tests/fuzz/fuzz_system_directory.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

namespace zarn::testing {

namespace {

std::filesystem::path& system_directory() {
    static std::filesystem::path directory;
    return directory;
}

void remove_system_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(system_directory(), ignored);
}

}  // namespace

const std::filesystem::path& make_fuzz_system_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    system_directory() = pattern;
    // Registered after the static path is constructed, so the handler runs before that path is
    // destroyed.
    std::atexit(remove_system_directory);
    ::setenv("ZARN_SYSTEM_DIR", pattern.c_str(), 1);
    return system_directory();
}

}  // namespace zarn::testing
