#pragma once
// The work that the engine and shapelib's DBF library are timed on, side by
// side: a seasons table of 100,000 records made by appending every record
// with all 57 values given as text; every field of every record read as
// text; one field of 10,000 records at random places written again. Each
// side times from the creation or the open of its table to its close.
//
// The values are made before any timing starts, so that neither side pays
// for formatting them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/seasons_fields.h"

namespace zarn::bench {

inline constexpr std::int32_t workload_records = 100000;
inline constexpr std::size_t workload_updates = 10000;
// The field that the updates write.
inline constexpr std::size_t updated_field = 26;  // METERRDNG, N 8
static_assert(seasons_fields[updated_field].name == "METERRDNG");

struct SeasonsWorkload {
    // The texts of record r are records[r % records.size()], one per field,
    // each exactly the field's width (numbers right-aligned).
    std::vector<std::vector<std::string>> records;
    // The record numbers (from 1) that the updates write, and their texts.
    std::vector<std::int32_t> update_places;
    std::vector<std::string> update_texts;

    const std::vector<std::string>& values_of(std::int32_t recno) const {
        return records[static_cast<std::size_t>(recno) % records.size()];
    }
};

const SeasonsWorkload& seasons_workload();

// The temporary system directory in which both sides keep their tables.
std::filesystem::path& bench_directory();

// The host path of the workload's table as the engine makes it, made on the
// first call; the reading and updating benchmarks of both sides start from
// it (the updates from a copy). Empty when it could not be made.
const std::filesystem::path& workload_table();

// Before a round is timed: the workload's table made, and with `copy_name`
// a fresh copy of it under that name for the round to change. False, with
// the benchmark stopped, when either cannot be had.
bool prepare_round(benchmark::State& state, const char* copy_name = nullptr);

// Every benchmark of the comparison: one iteration a round, seven rounds,
// wall time in milliseconds.
void comparison_rounds(benchmark::internal::Benchmark* benchmark);

}  // namespace zarn::bench
