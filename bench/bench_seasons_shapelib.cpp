// shapelib's side of the comparison (seasons_workload.h), built when its DBF
// library is installed. A shapelib caller addresses fields by index: each
// name is looked up once per table, as such a caller does. Character fields
// are written with DBFWriteStringAttribute; numbers, which the workload gives
// as formatted text, and the updates go in with DBFWriteAttributeDirectly,
// so that both sides store the same bytes.

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <string>
#include <vector>

#include "bench/seasons_workload.h"

namespace zarn::bench {

namespace {

constexpr const char* created_name = "SHPNEW.DBF";
constexpr const char* updated_name = "SHPUPD.DBF";

// The result is a temporary: its c_str() may be passed straight to a call but not kept beyond that
// statement.
std::string host_path(const std::string& name) { return (bench_directory() / name).string(); }

// DBFWriteAttributeDirectly takes its value as void *, and only reads it.
void* raw_value(const std::string& text) { return const_cast<char*>(text.c_str()); }

// Makes the table with the same fields, order and values as the engine's side. `ok` holds the
// first failure and stops the record loop, while the close still runs for any table that was
// created.
bool create_and_append() {
    const SeasonsWorkload& workload = seasons_workload();
    DBFHandle table = DBFCreate(host_path(created_name).c_str());
    if (table == nullptr) return false;
    bool ok = true;
    std::vector<int> index;
    for (const FieldDefinition& field : seasons_fields) {
        // A numeric field without decimals becomes an integer field and one with decimals a
        // double: METERRDNG (N 8,0) gives FTInteger, PNIGHTS (N 6,2) FTDouble.
        const DBFFieldType type = field.type == 'C' ? FTString
                                  : field.dec == 0  ? FTInteger
                                                    : FTDouble;
        const std::string name(field.name);
        // DBFAddField answers the new field's index, or -1 on failure. The indexes are kept in the
        // order of seasons_fields, so index[k] and values[k] below belong to the same field.
        index.push_back(DBFAddField(table, name.c_str(), type, field.width, field.dec));
        ok = ok && index.back() >= 0;
    }
    for (int record = 0; record < workload_records && ok; ++record) {
        // shapelib counts records from 0 and the workload from 1, so record 0 takes the values of
        // record 1, as in the engine's table.
        const std::vector<std::string>& values = workload.values_of(record + 1);
        for (std::size_t k = 0; k < seasons_fields.size() && ok; ++k) {
            ok =
                seasons_fields[k].type == 'C'
                    ? DBFWriteStringAttribute(table, record, index[k], values[k].c_str()) != 0
                    : DBFWriteAttributeDirectly(table, record, index[k], raw_value(values[k])) != 0;
        }
    }
    // shapelib holds the current record and the header's changes in memory until they are flushed,
    // so the close is part of the work to be timed.
    DBFClose(table);
    return ok;
}

void BM_ShapelibCreateAppend(benchmark::State& state) {
    for (auto _ : state) {
        if (!create_and_append()) {
            state.SkipWithError("shapelib could not make the table");
            break;
        }
    }
}

// Looks the names up in the order of seasons_fields. A name that the table lacks gives -1, which
// the caller has to deal with.
std::vector<int> field_indexes(DBFHandle table) {
    std::vector<int> index;
    for (const FieldDefinition& field : seasons_fields) {
        index.push_back(DBFGetFieldIndex(table, std::string(field.name).c_str()));
    }
    return index;
}

bool read_every_field() {
    DBFHandle table = DBFOpen(workload_table().c_str(), "rb");
    if (table == nullptr) return false;
    const std::vector<int> index = field_indexes(table);
    // A table with too few or too many records fails here, before a shorter or longer read could
    // pass for a valid time.
    bool ok = DBFGetRecordCount(table) == workload_records;
    for (int record = 0; record < workload_records && ok; ++record) {
        for (const int field : index) {
            // The text lies in a buffer that shapelib reuses, so the pointer is good only until
            // the next read.
            const char* value = DBFReadStringAttribute(table, record, field);
            ok = ok && value != nullptr;
            benchmark::DoNotOptimize(value);
        }
    }
    DBFClose(table);
    return ok;
}

void BM_ShapelibReadFields(benchmark::State& state) {
    if (!prepare_round(state)) return;
    for (auto _ : state) {
        if (!read_every_field()) {
            state.SkipWithError("shapelib could not read the table");
            break;
        }
    }
}

// Writes one field in place by its index, where the engine's side reads, changes and rewrites the
// record through its own calls.
bool update_at_random() {
    const SeasonsWorkload& workload = seasons_workload();
    DBFHandle table = DBFOpen(host_path(updated_name).c_str(), "rb+");
    if (table == nullptr) return false;
    const int field =
        DBFGetFieldIndex(table, std::string(seasons_fields[updated_field].name).c_str());
    bool ok = field >= 0;
    for (std::size_t i = 0; i < workload.update_places.size() && ok; ++i) {
        // The places count from 1 and shapelib from 0: place 1 is record 0 and place 100,000 is
        // record 99,999.
        ok = DBFWriteAttributeDirectly(table, workload.update_places[i] - 1, field,
                                       raw_value(workload.update_texts[i])) != 0;
    }
    DBFClose(table);
    return ok;
}

void BM_ShapelibUpdate(benchmark::State& state) {
    // Each round starts from a fresh copy, made before the timing, so that no round finds the
    // values already written by the one before.
    if (!prepare_round(state, updated_name)) return;
    for (auto _ : state) {
        if (!update_at_random()) {
            state.SkipWithError("shapelib could not update the table");
            break;
        }
    }
}

BENCHMARK(BM_ShapelibCreateAppend)->Apply(comparison_rounds);
BENCHMARK(BM_ShapelibReadFields)->Apply(comparison_rounds);
BENCHMARK(BM_ShapelibUpdate)->Apply(comparison_rounds);

}  // namespace

}  // namespace zarn::bench
