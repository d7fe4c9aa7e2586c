/*
 * Builds the workload's values once, on first use, and prepares the rounds that are timed on them.
 * Both sides share the one set of values and the one directory, which must be set before a table
 * is made or copied.
 */
#include "bench/seasons_workload.h"

#include <cstdio>
#include <random>

namespace zarn::bench {

namespace {

// Distinct records whose values the table repeats.
constexpr std::int32_t distinct_records = 997;

// Gives a text of exactly the field's width. For record 996 an N 6,2 field gets 99.6 + 2, the six
// characters 101.60, the widest value made; for record 5 SITENAME gets "SITENAME 5" padded with
// blanks to 25, while AWULK, three wide, is cut to "AWU".
std::string text_for(const FieldDefinition& field, std::int32_t recno) {
    char text[64] = {};
    if (field.type == 'N') {
        const double value =
            field.dec == 0 ? static_cast<double>(recno % 9) : (recno % 997) / 10.0 + field.dec;
        std::snprintf(text, sizeof text, "%*.*f", field.width, field.dec, value);
    } else {
        std::snprintf(text, sizeof text, "%.*s %d", 8, field.name.data(), recno);
    }
    std::string padded(text);
    padded.resize(field.width, ' ');
    return padded;
}

SeasonsWorkload make_workload() {
    SeasonsWorkload workload;
    for (std::int32_t r = 0; r < distinct_records; ++r) {
        std::vector<std::string>& values = workload.records.emplace_back();
        for (const FieldDefinition& field : seasons_fields) values.push_back(text_for(field, r));
    }
    // The fixed seed gives both sides the same places in the same order.
    std::mt19937 generator(20261226);
    std::uniform_int_distribution<std::int32_t> place(1, workload_records);
    for (std::size_t i = 0; i < workload_updates; ++i) {
        const std::int32_t recno = place(generator);
        workload.update_places.push_back(recno);
        char text[16] = {};
        std::snprintf(text, sizeof text, "%8d", recno);
        workload.update_texts.emplace_back(text);
    }
    return workload;
}

}  // namespace

const SeasonsWorkload& seasons_workload() {
    static const SeasonsWorkload workload = make_workload();
    return workload;
}

std::filesystem::path& bench_directory() {
    static std::filesystem::path directory;
    return directory;
}

bool prepare_round(benchmark::State& state, const char* copy_name) {
    if (workload_table().empty()) {
        state.SkipWithError("the workload's table could not be made");
        return false;
    }
    if (copy_name == nullptr) return true;
    std::error_code error;
    std::filesystem::copy_file(workload_table(), bench_directory() / copy_name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) state.SkipWithError("the workload's table could not be copied");
    return !error;
}

void comparison_rounds(benchmark::internal::Benchmark* benchmark) {
    // One iteration a round, because an update round needs a fresh copy of the table, which
    // prepare_round makes outside the loop.
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
}

}  // namespace zarn::bench
