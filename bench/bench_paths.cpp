// What reaching a name on a drive costs: a DOS open and close of a table
// three folders below the system directory, and a directory search there,
// each with the names resolved by the kernel (openat2 below the drive's
// folder) and by the walk that stands in for it where the kernel lacks
// openat2; beside them, as the floor, a plain open and close of the same
// file by its host path, which follows links.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/host_io.h"
#include "platform/open_beneath.h"

namespace zarn::bench {

namespace {

constexpr const char* table_path = "C:\\ZARN\\PROJ1\\SEASDATA\\METER26.DBF";
constexpr const char* search_pattern = "C:\\ZARN\\PROJ1\\SEASDATA\\*.DBF";
constexpr const char* host_relative = "PROJ1/SeasData/Meter26.dbf";

std::filesystem::path& system_directory() {
    static std::filesystem::path directory;
    return directory;
}

void with_resolution(benchmark::State& state, platform::BeneathResolution resolution,
                     void (*body)(benchmark::State&)) {
    platform::RealHostIo host(resolution);
    const platform::ScopedHostIo installed(host);
    body(state);
}

void dos_open_close(benchmark::State& state) {
    for (auto _ : state) {
        dos::DosFile file;
        if (dos::open_file(table_path, dos::OpenMode::read, file) != 0) {
            state.SkipWithError("open failed");
            return;
        }
        file.close();
    }
}

void dos_search(benchmark::State& state) {
    for (auto _ : state) {
        dos::DirectorySearch search;
        dos::FoundEntry entry;
        if (search.first(search_pattern, 0, entry) != 0) {
            state.SkipWithError("search failed");
            return;
        }
        benchmark::DoNotOptimize(entry);
    }
}

void BM_DosOpenKernel(benchmark::State& state) {
    with_resolution(state, platform::BeneathResolution::kernel, dos_open_close);
}
void BM_DosOpenWalk(benchmark::State& state) {
    with_resolution(state, platform::BeneathResolution::walk, dos_open_close);
}
void BM_DosSearchKernel(benchmark::State& state) {
    with_resolution(state, platform::BeneathResolution::kernel, dos_search);
}
void BM_DosSearchWalk(benchmark::State& state) {
    with_resolution(state, platform::BeneathResolution::walk, dos_search);
}

void BM_HostOpenByPath(benchmark::State& state) {
    const std::string path = (system_directory() / host_relative).string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("open failed");
            return;
        }
        ::close(fd);
    }
}

}  // namespace

BENCHMARK(BM_DosOpenKernel);
BENCHMARK(BM_DosOpenWalk);
BENCHMARK(BM_HostOpenByPath);
BENCHMARK(BM_DosSearchKernel);
BENCHMARK(BM_DosSearchWalk);

}  // namespace zarn::bench

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "zarn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    zarn::bench::system_directory() = pattern;
    // A project's seasons folder, spelled as the host keeps it, with the
    // year's tables and others beside them.
    const fs::path folder = fs::path(pattern) / "PROJ1" / "SeasData";
    fs::create_directories(folder);
    for (const char* name : {"Meter26.dbf", "Meter25.dbf", "RecUse26.dbf", "Seasons.dbf",
                             "Seasons.ndx", "notes.txt"}) {
        std::ofstream(folder / name) << "bytes";
    }
    ::setenv("ZARN_SYSTEM_DIR", pattern.c_str(), 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(pattern);
    return 0;
}
