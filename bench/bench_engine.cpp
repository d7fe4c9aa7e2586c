// The table engine's speed on a seasons table of 100,000 records: reading
// records in order, appending, writing records at random places, and finding
// every field of a record by name with its value. Each runs with the default
// one-record window (window:0) and with a 64-record window (window:64).
//
// The table is made once, in a temporary system directory, before the
// benchmarks run; the appends go to a copy of it, so that the others always
// see 100,000 records.
//
// The same binary times the engine against shapelib's DBF library on the
// seasons workload (seasons_workload.h), when that library is installed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/seasons_fields.h"
#include "bench/seasons_workload.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "tests/support/temp_system.h"

namespace zarn::bench {

namespace {

namespace engine = zarn::engine;

constexpr std::int32_t table_records = 100000;
constexpr const char* seasons_path = "C:\\ZARN\\SEASONS.DBF";
constexpr const char* seasons_host_name = "SEASONS.DBF";
constexpr const char* appended_path = "C:\\ZARN\\APPENDED.DBF";
constexpr const char* appended_host_name = "APPENDED.DBF";
// The random writes cycle through this many record numbers drawn beforehand.
constexpr std::size_t random_places = 65536;

// Record `recno` of the table: every field holds text of its type, numbers
// right-aligned as dBASE writes them.
std::vector<std::uint8_t> seasons_record(std::int32_t recno) {
    std::vector<std::uint8_t> record(seasons_record_length, ' ');
    std::size_t at = 1;
    for (const FieldDefinition& field : seasons_fields) {
        char text[64] = {};
        if (field.type == 'N') {
            const double value = (recno % 997) / 10.0 + field.dec;
            std::snprintf(text, sizeof text, "%*.*f", field.width, field.dec,
                          field.dec == 0 ? static_cast<double>(recno % 9) : value);
        } else {
            std::snprintf(text, sizeof text, "%.*s %d", 8, field.name.data(), recno);
        }
        for (std::size_t i = 0; i < field.width && text[i] != '\0'; ++i) {
            record[at + i] = static_cast<std::uint8_t>(text[i]);
        }
        at += field.width;
    }
    return record;
}

int make_seasons_table() {
    engine::FIELDS fields;
    for (std::size_t k = 0; k < seasons_fields.size(); ++k) {
        const FieldDefinition& field = seasons_fields[k];
        if (const int result =
                engine::TB_BUILDFIELD(field.name, field.type, field.width, field.dec, fields[k]);
            result != engine::SUCCESS) {
            return result;
        }
    }
    if (const int result = engine::TB_CREATEDBF(
            seasons_path, static_cast<std::int16_t>(seasons_fields.size()), fields);
        result != engine::SUCCESS) {
        return result;
    }
    engine::DFILE table;
    if (const int result = engine::TB_OPENDBF(seasons_path, engine::TBLSINGLE, table);
        result != engine::SUCCESS) {
        return result;
    }
    for (std::int32_t recno = 1; recno <= table_records; ++recno) {
        if (const int result = engine::TB_PUTREC(table, engine::DBAPPEND, seasons_record(recno));
            result != engine::SUCCESS) {
            engine::TB_CLOSEDBF(table);
            return result;
        }
    }
    return engine::TB_CLOSEDBF(table);
}

// A table opened with the window of the benchmark's argument (0: the default
// of one record), closed at the end of the benchmark.
class BenchTable {
public:
    BenchTable(benchmark::State& state, const char* path) : state_(state) {
        engine::BMSRECCNT = static_cast<std::uint16_t>(state.range(0));
        const std::int16_t opened = engine::TB_OPENDBF(path, engine::TBLSINGLE, handle);
        engine::BMSRECCNT = 0;
        if (opened != engine::SUCCESS) fail("TB_OPENDBF", opened);
    }
    ~BenchTable() {
        if (!handle.is_nil() && engine::TB_CLOSEDBF(handle) != engine::SUCCESS) {
            state_.SkipWithError("TB_CLOSEDBF failed");
        }
    }
    BenchTable(const BenchTable&) = delete;
    BenchTable& operator=(const BenchTable&) = delete;

    bool ok() const { return ok_; }
    // Stops the benchmark when `result` is a failure; false then.
    bool check(const char* operation, std::int16_t result) {
        if (result != engine::SUCCESS) fail(operation, result);
        return ok_;
    }

    engine::DFILE handle;

private:
    void fail(const char* operation, std::int16_t result) {
        const std::string message = std::string(operation) + " answered " + std::to_string(result);
        state_.SkipWithError(message.c_str());
        ok_ = false;
    }

    benchmark::State& state_;
    bool ok_ = true;
};

void BM_GetRecSequential(benchmark::State& state) {
    BenchTable table(state, seasons_path);
    std::vector<std::uint8_t> record(seasons_record_length);
    std::int32_t recno = 0;
    for (auto _ : state) {
        recno = recno == table_records ? 1 : recno + 1;
        std::int16_t status = 0;
        if (!table.check("TB_GETREC", engine::TB_GETREC(table.handle, recno, record, status))) {
            break;
        }
        benchmark::DoNotOptimize(record.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * seasons_record_length);
}

void BM_PutRecAppend(benchmark::State& state) {
    std::error_code error;
    std::filesystem::copy_file(bench_directory() / seasons_host_name,
                               bench_directory() / appended_host_name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        state.SkipWithError("the table could not be copied");
        return;
    }
    BenchTable table(state, appended_path);
    const std::vector<std::uint8_t> record = seasons_record(table_records + 1);
    for (auto _ : state) {
        if (!table.check("TB_PUTREC", engine::TB_PUTREC(table.handle, engine::DBAPPEND, record))) {
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_UpdrRandom(benchmark::State& state) {
    BenchTable table(state, seasons_path);
    std::mt19937 generator(20261226);
    std::uniform_int_distribution<std::int32_t> place(1, table_records);
    std::vector<std::int32_t> places(random_places);
    for (std::int32_t& recno : places) recno = place(generator);
    const std::vector<std::uint8_t> record = seasons_record(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int32_t recno = places[next];
        next = (next + 1) % places.size();
        if (!table.check("TB_UPDR", engine::TB_UPDR(table.handle, recno, record))) break;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindFieldAndValue(benchmark::State& state) {
    BenchTable table(state, seasons_path);
    std::vector<std::uint8_t> record(seasons_record_length);
    std::int16_t status = 0;
    if (table.ok()) {
        table.check("TB_GETREC",
                    engine::TB_GETREC(table.handle, table_records / 2, record, status));
    }
    std::string value;
    for (auto _ : state) {
        for (const FieldDefinition& field : seasons_fields) {
            char type = ' ';
            std::int16_t width = 0;
            std::int16_t dec = 0;
            std::int16_t offset = 0;
            std::int16_t fieldno = 0;
            if (!table.check("TB_FINDFLD", engine::TB_FINDFLD(table.handle, field.name, type, width,
                                                              dec, offset, fieldno)) ||
                !table.check("TB_VALUE",
                             engine::TB_VALUE(table.handle, field.name, type, record, value))) {
                break;
            }
            benchmark::DoNotOptimize(value.data());
        }
    }
    // Items are fields: one TB_FINDFLD and one TB_VALUE each.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(seasons_fields.size()));
}

void windows(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("window")->Arg(0)->Arg(64);
}

BENCHMARK(BM_GetRecSequential)->Apply(windows);
BENCHMARK(BM_PutRecAppend)->Apply(windows);
BENCHMARK(BM_UpdrRandom)->Apply(windows);
BENCHMARK(BM_FindFieldAndValue)->Apply(windows);

}  // namespace

}  // namespace zarn::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const zarn::testing::TempSystem system;
    zarn::bench::bench_directory() = system.system_dir();
    const int made = zarn::bench::make_seasons_table();
    if (made != 0) {
        std::fprintf(stderr, "bench_engine: the seasons table could not be made: %d\n", made);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return made == 0 ? 0 : 1;
}
