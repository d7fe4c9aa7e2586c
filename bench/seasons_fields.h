/*
 * Lays down the fields of the seasons table as a compile-time list, from which both sides of the
 * comparison create their tables and look up their fields. The order of the list is the order of
 * the fields in a record, and other code picks fields by their position in it, so an insertion
 * shifts the ones that follow. A check at compile time ties the widths to the record length, so a
 * width cannot change without the length.
 */
#pragma once
// The field list of a project's seasons table: 57 fields, record length 463.

#include <array>
#include <cstdint>
#include <string_view>

namespace zarn::bench {

struct FieldDefinition {
    std::string_view name;
    // 'C' for text or 'N' for a number held as text; the making of the values and of shapelib's
    // fields branches on it.
    char type = ' ';
    // Bytes taken in the record. For a number they include the point and the decimals, so N 6,2
    // holds at most 999.99.
    std::uint8_t width = 0;
    std::uint8_t dec = 0;
};

// One field a line, in table order.
// clang-format off
inline constexpr std::array<FieldDefinition, 57> seasons_fields{{
    {"ABOTPCPPWT", 'N', 6, 2},
    {"ACT1NAME", 'C', 25, 0},
    {"ACT2NAME", 'C', 25, 0},
    {"ACT3NAME", 'C', 25, 0},
    {"ADHRPPSNWT", 'N', 6, 2},
    {"ADPPPVHWT", 'N', 6, 2},
    {"AFSHPCPPWT", 'N', 6, 2},
    {"AHNTPCPPWT", 'N', 6, 2},
    {"ALAAXPVHWT", 'N', 6, 2},
    {"ALVAPCAXWT", 'N', 6, 2},
    {"ALVAPCVHWT", 'N', 6, 2},
    {"ALVAPPVHWT", 'N', 6, 2},
    {"ANAME", 'C', 25, 0},
    {"AWULK", 'C', 3, 0},
    {"AOVNPPSNWT", 'N', 6, 2},
    {"AOVPPPVHWT", 'N', 6, 2},
    {"AOVRPCPPWT", 'N', 6, 2},
    {"APCNPCPPWT", 'N', 6, 2},
    {"ASTSPCPPWT", 'N', 6, 2},
    {"ASWMPCPPWT", 'N', 6, 2},
    {"ATTOPCPPWT", 'N', 6, 2},
    {"AWNTPCPPWT", 'N', 6, 2},
    {"AWTSPCPPWT", 'N', 6, 2},
    {"DATAORIGIN", 'N', 2, 0},
    {"FROMSITE", 'C', 25, 0},
    {"METERINCR", 'N', 1, 0},
    {"METERRDNG", 'N', 8, 0},
    {"METERTYPE", 'N', 1, 0},
    {"PBOTPCPPWT", 'N', 6, 2},
    {"PDHRPPSNWT", 'N', 6, 2},
    {"PDPCPPLAWT", 'N', 6, 2},
    {"PDPPPVHWT", 'N', 6, 2},
    {"PFSHPCPPWT", 'N', 6, 2},
    {"PHNTPCPPWT", 'N', 6, 2},
    {"PLPAXPVHWT", 'N', 6, 2},
    {"PLVPPCAXWT", 'N', 6, 2},
    {"PLVPPCVHWT", 'N', 6, 2},
    {"PLVPPPVHWT", 'N', 6, 2},
    {"POVPPPVHWT", 'N', 6, 2},
    {"POVRPCPPWT", 'N', 6, 2},
    {"PPCNPCPPWT", 'N', 6, 2},
    {"PNAME", 'C', 20, 0},
    {"PNIGHTS", 'N', 6, 2},
    {"PWULK", 'C', 5, 0},
    {"PSTSPCPPWT", 'N', 6, 2},
    {"PSWMPCPPWT", 'N', 6, 2},
    {"PTTOPCPPWT", 'N', 6, 2},
    {"PWNTPCPPWT", 'N', 6, 2},
    {"PWTSPCPPWT", 'N', 6, 2},
    {"SEASON", 'N', 1, 0},
    {"SITENAME", 'C', 25, 0},
    {"SRVDAY", 'N', 2, 0},
    {"SRVMONTH", 'N', 2, 0},
    {"SRVYEAR", 'N', 4, 0},
    {"TRFCDIRS", 'N', 1, 0},
    {"SYSTEM1", 'C', 20, 0},
    {"SYSTEM2", 'C', 20, 0},
}};
// clang-format on

inline constexpr std::uint16_t seasons_record_length = 463;

// The 11 text fields take 218 bytes, the 37 fields of N 6,2 take 222 and the 9 other numbers 22;
// with the deletion mark that makes 463.
constexpr bool fields_fill_the_record() {
    unsigned length = 1;  // the deletion mark
    for (const FieldDefinition& field : seasons_fields) length += field.width;
    return length == seasons_record_length;
}
static_assert(fields_fill_the_record());

}  // namespace zarn::bench
