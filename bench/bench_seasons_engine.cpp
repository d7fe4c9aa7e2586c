// The engine's side of the comparison with shapelib (seasons_workload.h):
// each operation with the default one-record window (window:0) and with a
// 64-record window (window:64). The fields are given by name, as the
// engine's callers give them.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/seasons_workload.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"

namespace zarn::bench {

namespace {

namespace engine = zarn::engine;

constexpr const char* created_path = "C:\\ZARN\\ENGNEW.DBF";
// This path and read_name are one file, named for the engine by its DOS path and for the host by
// its name under bench_directory(), so they must change together; updated_path and updated_name
// are tied in the same way.
constexpr const char* read_path = "C:\\ZARN\\WORKLOAD.DBF";
constexpr const char* read_name = "WORKLOAD.DBF";
constexpr const char* updated_path = "C:\\ZARN\\ENGUPD.DBF";
constexpr const char* updated_name = "ENGUPD.DBF";

// Turns an engine result into the benchmark's own error. After a false answer the caller must
// leave its timing loop at once, as the library requires after SkipWithError.
bool check(benchmark::State& state, const char* operation, std::int16_t result) {
    if (result == engine::SUCCESS) return true;
    state.SkipWithError((std::string(operation) + " answered " + std::to_string(result)).c_str());
    return false;
}

// Opens with a window of `window` records (0: the default of one).
std::int16_t open_with_window(std::int64_t window, const char* path, engine::DFILE& table) {
    // The window is a global of the engine, not an argument of the open. It goes back to 0 whether
    // or not the open succeeds, or a later open that wants the default would inherit 64.
    engine::BMSRECCNT = static_cast<std::uint16_t>(window);
    const std::int16_t result = engine::TB_OPENDBF(path, engine::TBLSINGLE, table);
    engine::BMSRECCNT = 0;
    return result;
}

// The first failure stays in `result`, which the later steps and both loops test, so nothing is
// appended after an error. workload_table() calls this too, with window 0, to make the table that
// both sides read.
std::int16_t create_and_append(const char* path, std::int64_t window) {
    const SeasonsWorkload& workload = seasons_workload();
    engine::FIELDS fields;
    for (std::size_t k = 0; k < seasons_fields.size(); ++k) {
        const FieldDefinition& field = seasons_fields[k];
        fields[k] = engine::DBFIELD{std::string(field.name), field.type, field.width, field.dec};
    }
    std::int16_t result =
        engine::TB_CREATEDBF(path, static_cast<std::int16_t>(seasons_fields.size()), fields);
    engine::DFILE table;
    if (result == engine::SUCCESS) result = open_with_window(window, path, table);
    // One buffer serves all the records: the values are exactly as wide as their fields, so each
    // pass covers the one before, and the first byte, the deletion mark, stays blank for a live
    // record.
    std::vector<std::uint8_t> record(seasons_record_length, ' ');
    for (std::int32_t recno = 1; recno <= workload_records && result == engine::SUCCESS; ++recno) {
        const std::vector<std::string>& values = workload.values_of(recno);
        for (std::size_t k = 0; k < seasons_fields.size() && result == engine::SUCCESS; ++k) {
            char type = ' ';
            result = engine::TB_PUTVALUE(table, seasons_fields[k].name, type, record, values[k]);
        }
        if (result == engine::SUCCESS) result = engine::TB_PUTREC(table, engine::DBAPPEND, record);
    }
    // The close runs after a failed append too, and its own result counts only when nothing failed
    // before it.
    if (!table.is_nil()) {
        const std::int16_t closed = engine::TB_CLOSEDBF(table);
        if (result == engine::SUCCESS) result = closed;
    }
    return result;
}

void BM_EngineCreateAppend(benchmark::State& state) {
    for (auto _ : state) {
        if (!check(state, "create and append", create_and_append(created_path, state.range(0)))) {
            break;
        }
    }
}

// A record is fetched once and its 57 fields are then taken from the buffer by name: a round makes
// 100,000 calls of TB_GETREC and 5,700,000 of TB_VALUE.
std::int16_t read_every_field(benchmark::State& state) {
    engine::DFILE table;
    std::int16_t result = open_with_window(state.range(0), read_path, table);
    std::vector<std::uint8_t> record(seasons_record_length);
    std::string value;
    for (std::int32_t recno = 1; recno <= workload_records && result == engine::SUCCESS; ++recno) {
        std::int16_t status = 0;
        result = engine::TB_GETREC(table, recno, record, status);
        for (std::size_t k = 0; k < seasons_fields.size() && result == engine::SUCCESS; ++k) {
            char type = ' ';
            result = engine::TB_VALUE(table, seasons_fields[k].name, type, record, value);
            benchmark::DoNotOptimize(value.data());
        }
    }
    if (!table.is_nil()) {
        const std::int16_t closed = engine::TB_CLOSEDBF(table);
        if (result == engine::SUCCESS) result = closed;
    }
    return result;
}

void BM_EngineReadFields(benchmark::State& state) {
    // This stands before the loop so that making the table, on the first call, is not timed.
    if (!prepare_round(state)) return;
    for (auto _ : state) {
        if (!check(state, "read", read_every_field(state))) break;
    }
}

// The whole record is read first because TB_UPDR is given a whole record: only METERRDNG is
// changed in it. Record 42, for instance, gets 42 right-aligned in eight characters, and a place
// drawn twice gets the same text again.
std::int16_t update_at_random(benchmark::State& state) {
    const SeasonsWorkload& workload = seasons_workload();
    const std::string_view name = seasons_fields[updated_field].name;
    engine::DFILE table;
    std::int16_t result = open_with_window(state.range(0), updated_path, table);
    std::vector<std::uint8_t> record(seasons_record_length);
    for (std::size_t i = 0; i < workload.update_places.size() && result == engine::SUCCESS; ++i) {
        const std::int32_t recno = workload.update_places[i];
        std::int16_t status = 0;
        char type = ' ';
        result = engine::TB_GETREC(table, recno, record, status);
        if (result == engine::SUCCESS) {
            result = engine::TB_PUTVALUE(table, name, type, record, workload.update_texts[i]);
        }
        if (result == engine::SUCCESS) result = engine::TB_UPDR(table, recno, record);
    }
    if (!table.is_nil()) {
        const std::int16_t closed = engine::TB_CLOSEDBF(table);
        if (result == engine::SUCCESS) result = closed;
    }
    return result;
}

void BM_EngineUpdate(benchmark::State& state) {
    if (!prepare_round(state, updated_name)) return;
    for (auto _ : state) {
        if (!check(state, "update", update_at_random(state))) break;
    }
}

void engine_sides(benchmark::internal::Benchmark* benchmark) {
    // The two arguments come back as state.range(0), so each engine benchmark runs once with
    // window 0 and once with 64, under the same round settings.
    benchmark->ArgName("window")->Arg(0)->Arg(64);
    comparison_rounds(benchmark);
}

BENCHMARK(BM_EngineCreateAppend)->Apply(engine_sides);
BENCHMARK(BM_EngineReadFields)->Apply(engine_sides);
BENCHMARK(BM_EngineUpdate)->Apply(engine_sides);

}  // namespace

const std::filesystem::path& workload_table() {
    // The static is set once, so a failure is remembered as an empty path and not tried again.
    // bench_directory() must be set before the first call, as its value is fixed into the path
    // here.
    static const std::filesystem::path made = create_and_append(read_path, 0) == engine::SUCCESS
                                                  ? bench_directory() / read_name
                                                  : std::filesystem::path();
    return made;
}

}  // namespace zarn::bench
