// The year backup's and restore's copies on the tables they move, against a
// plain read of the same bytes: a meter table and a recreation-use table of
// 100,000 records each (286 and 490 bytes a record), made once by Setup's
// table makers in a temporary installation before the benchmarks run.
//
//   BM_PlainRead/meter      the table read through in 2048-byte blocks
//   BM_BackupCopy/meter     the backup's copy to the diskette
//   BM_RestoreCopy/meter    the restore's replacing copy back into SeasData
//
// and the same for recuse. Each reports its bytes per second; the copies'
// goal is to stay within three times the plain read's time.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/safe_copy.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/dos_file.h"
#include "setup/project_tables.h"
#include "tests/support/temp_system.h"
#include "toolkit/files.h"

namespace zarn::bench {

namespace {

constexpr std::int32_t table_records = 100000;
constexpr std::size_t block_size = 2048;

struct Table {
    const char* label;
    const char* name;  // in SeasData and on the diskette
};
constexpr std::array<Table, 2> tables = {{{"meter", "Meter26.dbf"}, {"recuse", "RecUse26.dbf"}}};

std::string project_path(const Table& table) {
    return std::string("C:\\ZARN\\PROJ1\\SeasData\\") + table.name;
}
std::string diskette_path(const Table& table) { return std::string("A:\\") + table.name; }

// Appends the records, each of digits, to a table Setup made.
int fill_table(const std::string& path) {
    engine::DFILE table;
    if (const int opened = engine::TB_OPENDBF(path, engine::TBLSINGLE, table); opened != 0) {
        return opened;
    }
    std::uint16_t length = 0;
    std::uint8_t day = 0, month = 0, year = 0;
    std::int16_t count = 0;
    engine::FIELDS fields{};
    if (const int read = engine::TB_GETINFO(table, length, day, month, year, count, fields);
        read != 0) {
        engine::TB_CLOSEDBF(table);
        return read;
    }
    std::vector<std::uint8_t> record(length, '0');
    record[0] = ' ';
    for (std::int32_t recno = 1; recno <= table_records; ++recno) {
        record[1 + recno % (length - 1)] = static_cast<std::uint8_t>('0' + recno % 10);
        if (const int put = engine::TB_PUTREC(table, engine::DBAPPEND, record); put != 0) {
            engine::TB_CLOSEDBF(table);
            return put;
        }
    }
    return engine::TB_CLOSEDBF(table);
}

// The project's two tables of 26, and a backup of each on the diskette.
int make_tables() {
    setup::MAKEMETERFILE("PROJ1", "26");
    setup::MAKERECUSEFILE("PROJ1", "26");
    for (const Table& table : tables) {
        if (const int filled = fill_table(project_path(table)); filled != 0) return filled;
        if (const int copied = toolkit::COPYFILE(project_path(table), diskette_path(table));
            copied != 0) {
            return copied;
        }
    }
    return 0;
}

std::int64_t size_of(const std::string& path) {
    dos::DosFile file;
    std::int64_t size = 0;
    if (dos::open_file(path, dos::OpenMode::read, file) != 0 || file.size(size) != 0) return 0;
    return size;
}

void BM_PlainRead(benchmark::State& state) {
    const Table& table = tables[static_cast<std::size_t>(state.range(0))];
    std::array<unsigned char, block_size> block{};
    for (auto _ : state) {
        dos::DosFile file;
        if (dos::open_file(project_path(table), dos::OpenMode::read, file) != 0) {
            state.SkipWithError("the table could not be opened");
            break;
        }
        std::size_t got = block_size;
        while (got == block_size) {
            const int read = file.read(block.data(), block_size, &got);
            if (read != 0 && read != 100) {
                state.SkipWithError("the table could not be read");
                break;
            }
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.SetLabel(table.label);
    state.SetBytesProcessed(state.iterations() * size_of(project_path(table)));
}

void BM_BackupCopy(benchmark::State& state) {
    const Table& table = tables[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        if (common::copy_to_diskette(project_path(table), diskette_path(table)) != 0) {
            state.SkipWithError("the backup's copy failed");
            break;
        }
    }
    state.SetLabel(table.label);
    state.SetBytesProcessed(state.iterations() * size_of(project_path(table)));
}

void BM_RestoreCopy(benchmark::State& state) {
    const Table& table = tables[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        if (common::safe_copy(diskette_path(table), project_path(table)) != 0) {
            state.SkipWithError("the restore's copy failed");
            break;
        }
    }
    state.SetLabel(table.label);
    state.SetBytesProcessed(state.iterations() * size_of(project_path(table)));
}

void both_tables(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("table")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PlainRead)->Apply(both_tables);
BENCHMARK(BM_BackupCopy)->Apply(both_tables);
BENCHMARK(BM_RestoreCopy)->Apply(both_tables);

}  // namespace

}  // namespace zarn::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const zarn::testing::TempSystem system;  // C:\ZARN and the diskette A:
    system.make_directory("ZARN/PROJ1/SeasData");
    const int made = zarn::bench::make_tables();
    if (made != 0) {
        std::fprintf(stderr, "bench_maintenance: the tables could not be made: %d\n", made);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return made == 0 ? 0 : 1;
}
