// Fields by name, and their values in a caller's record buffer.

#include <algorithm>

#include "engine/dbfctrl.h"
#include "engine/field_names.h"
#include "engine/tbxdbf.h"

namespace zarn::engine {

namespace {

// The pair of places of a key among the fields found lately: the top bits
// of a multiplicative hash of its bytes and length.
std::size_t found_pair(const NameKey& key) {
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15;
    const std::uint64_t mixed = (key.head ^ (std::uint64_t{key.tail} << 48) ^ key.length) * golden;
    return static_cast<std::size_t>(mixed >> 57) * 2;  // 0 to 254
}

// The number (from 1) of the field that `name` designates, 0 for none.
int field_number_of(DBFCTRL& table, std::string_view name) {
    const NameKey key = name_key(name, true);
    DBFCTRL::FoundName* pair = table.found_names.data() + found_pair(key);
    for (int i = 0; i < 2; ++i) {
        if (pair[i].field != 0 && pair[i].key == key) return pair[i].field;
    }
    const int number = find_name(table.HTBL, table.HTYP, table.plain_search, table.keys, key);
    if (number != 0) {
        // Into a free place of the pair, else over the one found longer ago.
        pair[1] = pair[0];
        pair[0] = {key, static_cast<std::int16_t>(number)};
    }
    return number;
}

bool holds_record(const DBFCTRL& table, std::size_t buffer_size) {
    return buffer_size >= table.HDR.RECLEN;
}

}  // namespace

std::int16_t TB_FINDFLD(DFILE table, std::string_view name, char& type, std::int16_t& width,
                        std::int16_t& dec, std::int16_t& offset, std::int16_t& fieldno) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    fieldno = 0;
    const int number = field_number_of(*control, name);
    if (number == 0) return TBENOTFND;
    const auto k = static_cast<std::size_t>(number - 1);
    const DBFIELD& field = control->FPTR[k];
    type = field.DTYPE;
    width = field.WIDTH;
    dec = field.DEC;
    offset = control->OPTR[k];
    fieldno = static_cast<std::int16_t>(number);
    return SUCCESS;
}

std::int16_t TB_VALUE(DFILE table, std::string_view name, char& type,
                      std::span<const std::uint8_t> rec, std::string& value) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    value.clear();
    if (!holds_record(*control, rec.size())) return TBEERROR;
    const int number = field_number_of(*control, name);
    if (number == 0) return TBENOTFND;
    const auto k = static_cast<std::size_t>(number - 1);
    const DBFIELD& field = control->FPTR[k];
    type = field.DTYPE;
    // From a pointer, so that the string keeps its storage and copies at once.
    value.assign(reinterpret_cast<const char*>(rec.data() + control->OPTR[k]), field.WIDTH);
    return SUCCESS;
}

std::int16_t TB_PUTVALUE(DFILE table, std::string_view name, char& type,
                         std::span<std::uint8_t> rec, std::string_view value) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    if (!holds_record(*control, rec.size())) return TBEERROR;
    const int number = field_number_of(*control, name);
    if (number == 0) return TBENOTFND;
    const auto k = static_cast<std::size_t>(number - 1);
    const DBFIELD& field = control->FPTR[k];
    type = field.DTYPE;
    const auto place = rec.begin() + control->OPTR[k];
    std::fill(place, place + field.WIDTH, static_cast<std::uint8_t>(' '));
    std::copy_n(value.begin(), std::min<std::size_t>(value.size(), field.WIDTH), place);
    return SUCCESS;
}

}  // namespace zarn::engine
