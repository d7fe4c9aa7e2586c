// Fields by name, and their values in a caller's record buffer.

#include <algorithm>

#include "engine/dbfctrl.h"
#include "engine/field_names.h"
#include "engine/tbxdbf.h"
#include "engine/tbxutil.h"

namespace zarn::engine {

namespace {

constexpr std::size_t longest_name = 10;

// The number (from 1) of the field that `name` designates, 0 for none.
int field_number_of(const DBFCTRL& table, std::string_view name) {
    const std::string key = TB_UP(name.substr(0, longest_name));
    return look_up_name(table.HTBL, table.HTYP, table.plain_search, table.FPTR, key);
}

bool holds_record(const DBFCTRL& table, std::size_t buffer_size) {
    return buffer_size >= table.HDR.RECLEN;
}

}  // namespace

std::int16_t TB_FINDFLD(DFILE table, std::string_view name, char& type, std::int16_t& width,
                        std::int16_t& dec, std::int16_t& offset, std::int16_t& fieldno) {
    const DBFCTRL* control = find_table(table);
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
    const DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    value.clear();
    if (!holds_record(*control, rec.size())) return TBEERROR;
    const int number = field_number_of(*control, name);
    if (number == 0) return TBENOTFND;
    const auto k = static_cast<std::size_t>(number - 1);
    const DBFIELD& field = control->FPTR[k];
    type = field.DTYPE;
    const auto from = rec.begin() + control->OPTR[k];
    value.assign(from, from + field.WIDTH);
    return SUCCESS;
}

std::int16_t TB_PUTVALUE(DFILE table, std::string_view name, char& type,
                         std::span<std::uint8_t> rec, std::string_view value) {
    const DBFCTRL* control = find_table(table);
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
