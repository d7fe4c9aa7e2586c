// Kestrane's speed on survey files of 100,000 data lines, each side of its
// goal measured in the same run:
//
//   - a clean file, the report on the screen only (CHECKFILE/clean), against
//     a plain read of the same bytes in 64 KB blocks counting line ends
//     (PlainRead/clean);
//   - a finding on every line, the report on the screen and in a file
//     (CHECKFILE/findings), against writing the same report bytes in 64 KB
//     blocks (PlainWrite/findings).
//
// The files are made once, in a temporary system directory, before the
// benchmarks run; the screen is one that answers its key waits at once (the
// report on the screen alone ends with one).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checker/checker_globals.h"
#include "checker/file_names.h"
#include "checker/file_walk.h"
#include "platform/dos_file.h"
#include "tests/checker/survey_lines.h"
#include "tests/support/answering_presenter.h"
#include "tests/support/temp_system.h"

namespace zarn::bench {

namespace {

namespace checker = zarn::checker;

constexpr int data_lines = 100000;
constexpr std::size_t block_size = 64 * 1024;

// The clean file's converted name is its own (case aside): it is never
// renamed, so every run checks it again.
constexpr const char* clean_path = "C:\\ZARN\\CLEAN.EDT";
constexpr const char* findings_path = "C:\\ZARN\\FINDINGS.OKU";
constexpr const char* report_path = "C:\\ZARN\\FINDINGS.OUT";
constexpr const char* copy_path = "C:\\ZARN\\COPY.OUT";

// A header pair, each with half the data lines.
std::string survey_file(const std::string& data_line) {
    const std::string weekend_line = checker::with(data_line, {{9, "2"}});
    std::string text = checker::clean_header() + "\r\n";
    for (int n = 0; n < data_lines / 2; ++n) text += data_line + "\r\n";
    text += "99999\r\n" + checker::clean_weekend_header() + "\r\n";
    for (int n = 0; n < data_lines / 2; ++n) text += weekend_line + "\r\n";
    return text + "99999\r\n-1111\r\n";
}

std::string read_all(const char* path) {
    dos::DosFile file;
    std::string bytes;
    if (dos::open_file(path, dos::OpenMode::read, file) != 0 || dos::read_rest(file, bytes) != 0) {
        return {};
    }
    return bytes;
}

std::int64_t size_of(const char* path) {
    dos::DosFile file;
    std::int64_t size = 0;
    if (dos::open_file(path, dos::OpenMode::read, file) != 0 || file.size(size) != 0) return 0;
    return size;
}

void BM_CheckFileClean(benchmark::State& state) {
    for (auto _ : state) {
        checker::make_fresh_globals();
        checker::name_files(clean_path);
        if (checker::CHECKFILE(clean_path) != 0) {
            state.SkipWithError("CHECKFILE could not open the file");
            break;
        }
        if (checker::globals().FILEERROR) state.SkipWithError("the clean file has findings");
    }
    state.SetBytesProcessed(state.iterations() * size_of(clean_path));
}

void BM_PlainReadClean(benchmark::State& state) {
    std::vector<char> block(block_size);
    for (auto _ : state) {
        dos::DosFile file;
        std::int64_t left = 0;
        if (dos::open_file(clean_path, dos::OpenMode::read, file) != 0 || file.size(left) != 0) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        std::int64_t line_ends = 0;
        while (left > 0) {
            const std::size_t count =
                static_cast<std::size_t>(std::min<std::int64_t>(left, block_size));
            if (file.read(block.data(), count) != 0) {
                state.SkipWithError("a read failed");
                break;
            }
            line_ends += std::count(block.data(), block.data() + count, '\n');
            left -= static_cast<std::int64_t>(count);
        }
        benchmark::DoNotOptimize(line_ends);
    }
    state.SetBytesProcessed(state.iterations() * size_of(clean_path));
}

void BM_CheckFileFindings(benchmark::State& state) {
    for (auto _ : state) {
        checker::make_fresh_globals();
        checker::name_files(findings_path);
        checker::Globals& g = checker::globals();
        if (g.FIL.create(report_path) != 0) {
            state.SkipWithError("the report file could not be created");
            break;
        }
        g.TODSK = true;
        if (checker::CHECKFILE(findings_path) != 0) {
            state.SkipWithError("CHECKFILE could not open the file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size_of(report_path));
}

void BM_PlainWriteFindings(benchmark::State& state) {
    const std::string report = read_all(report_path);
    if (report.empty()) {
        state.SkipWithError("run CHECKFILE/findings first: there is no report to write");
        return;
    }
    for (auto _ : state) {
        dos::DosFile file;
        if (dos::create_file(copy_path, file) != 0) {
            state.SkipWithError("the copy could not be created");
            break;
        }
        for (std::size_t at = 0; at < report.size(); at += block_size) {
            const std::size_t count = std::min(block_size, report.size() - at);
            if (file.write(report.data() + at, count) != 0) {
                state.SkipWithError("a write failed");
                break;
            }
        }
        if (file.close() != 0) state.SkipWithError("the close failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(report.size()));
}

BENCHMARK(BM_CheckFileClean)->Name("CHECKFILE/clean")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadClean)->Name("PlainRead/clean")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFileFindings)->Name("CHECKFILE/findings")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteFindings)->Name("PlainWrite/findings")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zarn::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const zarn::testing::TempSystem system;
    const zarn::platform::ScopedPresenter screen(
        std::make_unique<zarn::testing::AnsweringPresenter>());
    system.write_file("ZARN/CLEAN.EDT", zarn::bench::survey_file(zarn::checker::clean_data()));
    system.write_file("ZARN/FINDINGS.OKU", zarn::bench::survey_file(zarn::checker::with(
                                               zarn::checker::clean_data(), {{12, "X"}})));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
