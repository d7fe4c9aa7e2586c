// Haldrun's speed on a survey time file of 100,000 records (5.7 MB), most of
// them periods that find no slot among a day's 50, so that the not-reported
// path is measured too. Both sides of each goal are measured in one run:
//
// - the reading of the table from the file, block by block (ReadFile, no
//   echo), against dos::read_rest of the same file (ReadRest), and the
//   reading core alone on the bytes in memory (ReadCore);
// - the report written to the printer file (PrintReport: built and sent in
//   one write) against one plain write of its bytes to the printer
//   (PlainWrite), and, for scale, the host's own open, write and close of
//   them (PosixWrite);
// - the echo apart: the reading with its lines formatted and dropped
//   (ReadCoreEcho) and with them written to the emulated screen through the
//   scrolling console write (ReadCoreConsole).
//
// The file is written once, in a temporary installation (the tests' own),
// before the benchmarks run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "common/pdttype.h"
#include "platform/dos_file.h"
#include "platform/printer.h"
#include "schedule/read_file.h"
#include "schedule/report.h"
#include "schedule/time_table.h"
#include "tests/support/temp_system.h"

namespace zarn::bench {

namespace {

constexpr int time_records = 100000;
constexpr const char* time_path = "C:\\ZARN\\WEEK.TME";
constexpr const char* printer_host_name = "LPT1.TXT";
constexpr const char* project = "Lake Orrin";

// The host file behind the printer.
std::string& printer_file() {
    static std::string file;
    return file;
}

std::string& time_file_bytes() {
    static std::string bytes;
    return bytes;
}

// A header, then periods opened and closed on the seven days of one week in
// turn, a header now and then; a name of its interviewer's number.
std::string make_time_file() {
    std::string bytes;
    bytes.reserve(time_records * common::TMEREC_SIZE);
    common::TMEREC record;
    record.set_kind(common::HEADER1);
    record.set(common::TMEREC::SURVEYSITE, "North Shore");
    record.set(common::TMEREC::SURVEYYEAR, "2026");
    bytes += record.view();
    for (int i = 1; i < time_records; ++i) {
        record.clear();
        if (i % 1000 == 0) {
            record.set_kind(common::HEADER1);
            record.set(common::TMEREC::SURVEYSITE, "Site " + std::to_string(i / 1000));
        } else {
            const int period = i / 2;
            const common::MDY date{5, static_cast<std::uint16_t>(4 + period % 7), 2026};
            const auto hour = static_cast<std::int16_t>(8 + period % 10);
            const auto minute = static_cast<std::int16_t>(period % 60);
            record.set_kind(common::TIME1);
            record.set(common::TMEREC::START, i % 2 == 1);
            record.set(common::TMEREC::NAME, "Interviewer " + std::to_string(period % 400));
            record.set(common::TMEREC::ACTDATE, date);
            record.set(common::TMEREC::ACTTIME, {hour, minute});
            record.set(common::TMEREC::SYSDATE, date);
            record.set(common::TMEREC::SYSTIME, {hour, static_cast<std::int16_t>(minute / 2)});
            record.set(common::TMEREC::NUMDEL,
                       static_cast<std::int16_t>(i % 2 == 0 ? period % 5 : 0));
            record.set(common::TMEREC::NUMREF,
                       static_cast<std::int16_t>(i % 2 == 0 ? period % 3 : 0));
        }
        bytes += record.view();
    }
    return bytes;
}

void BM_ReadRest(benchmark::State& state) {
    for (auto _ : state) {
        dos::DosFile file;
        std::string bytes;
        if (dos::open_file(time_path, dos::OpenMode::read, file) != 0 ||
            dos::read_rest(file, bytes) != 0) {
            state.SkipWithError("the time file could not be read");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(time_file_bytes().size()));
}

void read_with(benchmark::State& state, const schedule::EchoLine& echo) {
    for (auto _ : state) {
        const auto table = std::make_unique<schedule::TimeTable>();
        if (schedule::read_time_records(time_file_bytes(), *table, echo) != 0) {
            state.SkipWithError("the time file could not be read");
            return;
        }
        benchmark::DoNotOptimize(table->not_reported);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(time_file_bytes().size()));
}

void BM_ReadCore(benchmark::State& state) { read_with(state, {}); }

void BM_ReadFile(benchmark::State& state) {
    for (auto _ : state) {
        const auto table = std::make_unique<schedule::TimeTable>();
        if (schedule::read_time_file(time_path, *table, {}) != 0) {
            state.SkipWithError("the time file could not be read");
            return;
        }
        benchmark::DoNotOptimize(table->not_reported);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(time_file_bytes().size()));
}

void BM_ReadCoreEcho(benchmark::State& state) {
    std::size_t shown = 0;
    read_with(state, [&](std::string_view line) { shown += line.size(); });
    benchmark::DoNotOptimize(shown);
}

void BM_ReadCoreConsole(benchmark::State& state) { read_with(state, schedule::echo_on_console); }

const schedule::TimeTable& read_table() {
    static const auto table = [] {
        auto read = std::make_unique<schedule::TimeTable>();
        schedule::read_time_records(time_file_bytes(), *read, {});
        return read;
    }();
    return *table;
}

// The printer file, which every write appends to as to a printer's, is
// emptied outside the timing once it has grown past a few megabytes.
class PrinterFile {
public:
    void printed(benchmark::State& state, std::size_t bytes) {
        held_ += bytes;
        if (held_ < limit) return;
        state.PauseTiming();
        std::filesystem::resize_file(printer_file(), 0);
        held_ = 0;
        state.ResumeTiming();
    }

private:
    static constexpr std::size_t limit = 4 << 20;
    std::size_t held_ = 0;
};

void BM_PrintReport(benchmark::State& state) {
    const schedule::TimeTable& table = read_table();
    PrinterFile printer;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::string report = schedule::schedule_report(table, project, time_path);
        if (dos::printer_write(report) != 0) {
            state.SkipWithError("the printer file could not be written");
            return;
        }
        bytes += static_cast<std::int64_t>(report.size());
        printer.printed(state, report.size());
    }
    state.SetBytesProcessed(bytes);
    state.counters["periods"] = table.NELEMENTS;
}

void BM_PlainWrite(benchmark::State& state) {
    const std::string report = schedule::schedule_report(read_table(), project, time_path);
    PrinterFile printer;
    for (auto _ : state) {
        if (dos::printer_write(report) != 0) {
            state.SkipWithError("the printer file could not be written");
            return;
        }
        printer.printed(state, report.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(report.size()));
}

void BM_PosixWrite(benchmark::State& state) {
    const std::string report = schedule::schedule_report(read_table(), project, time_path);
    const std::string& path = printer_file();
    PrinterFile printer;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 ||
            ::write(fd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
            state.SkipWithError("the printer file could not be written");
            return;
        }
        ::close(fd);
        printer.printed(state, report.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(report.size()));
}

}  // namespace

BENCHMARK(BM_ReadRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCoreEcho)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCoreConsole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosixWrite)->Unit(benchmark::kMicrosecond);

}  // namespace zarn::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const zarn::testing::TempSystem system;
    zarn::bench::printer_file() = system.host(zarn::bench::printer_host_name);
    system.write_file(zarn::bench::printer_host_name, "");
    // The screen is the emulated one, shown to no terminal.
    ::setenv("ZARN_SCREEN", "headless", 1);
    ::unsetenv("ZARN_TRANSCRIPT");
    ::setenv("ZARN_PRINTER", zarn::bench::printer_file().c_str(), 1);
    zarn::bench::time_file_bytes() = zarn::bench::make_time_file();
    const int written =
        zarn::dos::write_whole_file(zarn::bench::time_path, zarn::bench::time_file_bytes());
    if (written != 0) {
        std::fprintf(stderr, "bench_schedule: the time file could not be written: %d\n", written);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return written == 0 ? 0 : 1;
}
