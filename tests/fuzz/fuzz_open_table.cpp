// libFuzzer target: the input's bytes are a table file, opened and read as
// far as the engine lets them be (read_table.h). A crash, a sanitizer report,
// a hang or a broken promise of the engine is a finding.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/fuzz_system_directory.h"
#include "tests/fuzz/read_table.h"

namespace {

constexpr const char* table_path = "C:\\ZARN\\FUZZ.DBF";
constexpr const char* table_host_name = "FUZZ.DBF";

// The system directory of this process: every input is written over the
// same file in it.
std::filesystem::path system_directory;

bool write_table(const std::uint8_t* data, std::size_t size) {
    const std::string host = (system_directory / table_host_name).string();
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) break;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return ::close(fd) == 0 && size == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    system_directory = zarn::testing::make_fuzz_system_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!write_table(data, size)) {
        std::perror("writing the table");
        std::abort();
    }
    const zarn::testing::TableReading reading = zarn::testing::read_table(table_path);
    if (!reading.broken_promises.empty()) {
        for (const std::string& broken : reading.broken_promises) {
            std::fprintf(stderr, "broken promise: %s\n", broken.c_str());
        }
        std::abort();
    }
    return 0;
}
