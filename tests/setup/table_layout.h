#pragma once
// The field list of a dBASE III table as its file holds it, read straight
// from the bytes, and the expected lists of the tables Setup creates, field
// for field with each field's offset in the record.

#include <cstdint>
#include <string>
#include <vector>

namespace zarn::setup::testing {

struct FieldLayout {
    std::string name;
    char type = ' ';
    int width = 0;
    int decimals = 0;
    int offset = 0;  // in the record, after the deletion mark at 0
    bool operator==(const FieldLayout&) const = default;
};

struct TableLayout {
    int format = 0;
    std::int32_t record_count = -1;
    int header_length = 0;
    int record_length = 0;
    std::vector<FieldLayout> fields;
};

// The header and descriptors of `bytes`; the offsets are the running sums of
// the widths. Descriptors are read up to the 0Dh mark or the header's end.
TableLayout read_layout(const std::string& bytes);

std::vector<FieldLayout> projinfo_fields();
std::vector<FieldLayout> seasons_fields();
std::vector<FieldLayout> meter_fields();
std::vector<FieldLayout> recuse_fields();

}  // namespace zarn::setup::testing
