/*
 * Gives the process one temporary directory, writes inputs into it and turns broken promises into
 * an abort. Failures of the setup abort too, after a message from perror.
 */
#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zarn::testing {

namespace {

// An empty path means that the directory has not been made yet.
std::filesystem::path& system_directory() {
    static std::filesystem::path directory;
    return directory;
}

void remove_system_directory() {
    // The error_code overload reports a failed removal here instead of throwing during exit.
    std::error_code ignored;
    std::filesystem::remove_all(system_directory(), ignored);
}

}  // namespace

const std::filesystem::path& make_fuzz_system_directory() {
    if (!system_directory().empty()) return system_directory();
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern, so the path is stored only after it
    // succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    system_directory() = pattern;
    // The static path was constructed by the calls above, before this registration, so at exit the
    // handler runs before the path is destroyed.
    std::atexit(remove_system_directory);
    ::setenv("ZARN_SYSTEM_DIR", pattern.c_str(), 1);
    return system_directory();
}

void write_fuzz_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    // A write may take fewer bytes than asked: if 60 of 100 go out, the next round sends the other
    // 40. Whatever remains in size after an error makes the check below abort.
    while (fd >= 0 && size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) break;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    if (fd < 0 || ::close(fd) != 0 || size != 0) {
        std::perror("writing the input");
        std::abort();
    }
}

void abort_on_broken_promises(const std::vector<std::string>& broken_promises) {
    if (broken_promises.empty()) return;
    for (const std::string& broken : broken_promises) {
        std::fprintf(stderr, "broken promise: %s\n", broken.c_str());
    }
    std::abort();
}

}  // namespace zarn::testing
