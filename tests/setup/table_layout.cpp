/*
 * Gives the tests both sides of a table comparison: the layout read from a table file's bytes, and
 * the layouts expected for four tables. read_layout walks the field descriptors after the file
 * header and adds up the widths to place each field. The expected lists state their offsets on
 * their own, as literals or from a month or figure index, so a wrong width or a missing field
 * shows as a shift in all that follow.
 */
#include "tests/setup/table_layout.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace zarn::setup::testing {

namespace {

constexpr std::size_t header_size = 32;
constexpr std::size_t descriptor_size = 32;
constexpr char descriptors_end = '\x0D';

// Past the end it gives 0, so callers need no bounds check of their own. The unsigned char cast
// keeps bytes from 0x80 up positive where char is signed.
unsigned byte_at(const std::string& bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

// Low byte first: the bytes 21 01 give 33 + 256 = 289.
unsigned word_at(const std::string& bytes, std::size_t at) {
    return byte_at(bytes, at) + 256u * byte_at(bytes, at + 1);
}

constexpr std::array<std::string_view, 12> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

// Bytes shorter than the file header give a default layout without fields. Otherwise the header
// values are taken as they stand and not checked against the descriptors found.
TableLayout read_layout(const std::string& bytes) {
    TableLayout layout;
    if (bytes.size() < header_size) return layout;
    layout.format = static_cast<int>(byte_at(bytes, 0));
    // The count is 32 bits wide, put together from two words, the low one first.
    layout.record_count = static_cast<std::int32_t>(word_at(bytes, 4) + 65536u * word_at(bytes, 6));
    layout.header_length = static_cast<int>(word_at(bytes, 8));
    layout.record_length = static_cast<int>(word_at(bytes, 10));
    // The first field starts at 1 because byte 0 of a record is its deletion mark.
    int offset = 1;
    // Stops at the end mark or where a whole descriptor no longer fits, so a cut-off one is left
    // out. The size test must come first, as it keeps bytes[at] within the string.
    for (std::size_t at = header_size;
         at + descriptor_size <= bytes.size() && bytes[at] != descriptors_end;
         at += descriptor_size) {
        const std::string_view raw(bytes.data() + at, 11);
        FieldLayout field;
        // A name that fills all 11 bytes has no NUL; find then gives npos and substr takes the
        // whole of it.
        field.name = std::string(raw.substr(0, raw.find('\0')));
        field.type = bytes[at + 11];
        field.width = static_cast<int>(byte_at(bytes, at + 16));
        field.decimals = static_cast<int>(byte_at(bytes, at + 17));
        // The offset is stored before the width is added: a first field of width 8 stands at 1 and
        // the next at 9.
        field.offset = offset;
        offset += field.width;
        layout.fields.push_back(field);
    }
    return layout;
}

// Each entry gives name, type, width, decimals and offset, in the order of the file. The twelve
// one-digit season fields take 74 to 85, so STARTMONTH follows at 86.
std::vector<FieldLayout> projinfo_fields() {
    std::vector<FieldLayout> fields = {
        {"PROJDIR", 'C', 8, 0, 1},    {"PROJWULK", 'C', 5, 0, 9},  {"PROJNAME", 'C', 20, 0, 14},
        {"DISTNAME", 'C', 20, 0, 34}, {"DIVNAME", 'C', 20, 0, 54},
    };
    for (std::size_t m = 0; m < months.size(); ++m) {
        fields.push_back({std::string(months[m]) + "SEASON", 'N', 1, 0, 74 + static_cast<int>(m)});
    }
    fields.push_back({"STARTMONTH", 'N', 2, 0, 86});
    fields.push_back({"SEASONSSET", 'L', 1, 0, 88});
    return fields;
}

// Each offset is the one before plus its width, as in 7 + 25 = 32 for ACT2NAME. Changing a width
// or adding a field therefore means changing every offset after it.
std::vector<FieldLayout> seasons_fields() {
    return {
        {"ABOTPCPPWT", 'N', 6, 2, 1},   {"ACT1NAME", 'C', 25, 0, 7},
        {"ACT2NAME", 'C', 25, 0, 32},   {"ACT3NAME", 'C', 25, 0, 57},
        {"ADHRPPSNWT", 'N', 6, 2, 82},  {"ADPPPVHWT", 'N', 6, 2, 88},
        {"AFSHPCPPWT", 'N', 6, 2, 94},  {"AHNTPCPPWT", 'N', 6, 2, 100},
        {"ALAAXPVHWT", 'N', 6, 2, 106}, {"ALVAPCAXWT", 'N', 6, 2, 112},
        {"ALVAPCVHWT", 'N', 6, 2, 118}, {"ALVAPPVHWT", 'N', 6, 2, 124},
        {"ANAME", 'C', 25, 0, 130},     {"AWULK", 'C', 3, 0, 155},
        {"AOVNPPSNWT", 'N', 6, 2, 158}, {"AOVPPPVHWT", 'N', 6, 2, 164},
        {"AOVRPCPPWT", 'N', 6, 2, 170}, {"APCNPCPPWT", 'N', 6, 2, 176},
        {"ASTSPCPPWT", 'N', 6, 2, 182}, {"ASWMPCPPWT", 'N', 6, 2, 188},
        {"ATTOPCPPWT", 'N', 6, 2, 194}, {"AWNTPCPPWT", 'N', 6, 2, 200},
        {"AWTSPCPPWT", 'N', 6, 2, 206}, {"DATAORIGIN", 'N', 2, 0, 212},
        {"FROMSITE", 'C', 25, 0, 214},  {"METERINCR", 'N', 1, 0, 239},
        {"METERRDNG", 'N', 8, 0, 240},  {"METERTYPE", 'N', 1, 0, 248},
        {"PBOTPCPPWT", 'N', 6, 2, 249}, {"PDHRPPSNWT", 'N', 6, 2, 255},
        {"PDPCPPLAWT", 'N', 6, 2, 261}, {"PDPPPVHWT", 'N', 6, 2, 267},
        {"PFSHPCPPWT", 'N', 6, 2, 273}, {"PHNTPCPPWT", 'N', 6, 2, 279},
        {"PLPAXPVHWT", 'N', 6, 2, 285}, {"PLVPPCAXWT", 'N', 6, 2, 291},
        {"PLVPPCVHWT", 'N', 6, 2, 297}, {"PLVPPPVHWT", 'N', 6, 2, 303},
        {"POVPPPVHWT", 'N', 6, 2, 309}, {"POVRPCPPWT", 'N', 6, 2, 315},
        {"PPCNPCPPWT", 'N', 6, 2, 321}, {"PNAME", 'C', 20, 0, 327},
        {"PNIGHTS", 'N', 6, 2, 347},    {"PWULK", 'C', 5, 0, 353},
        {"PSTSPCPPWT", 'N', 6, 2, 358}, {"PSWMPCPPWT", 'N', 6, 2, 364},
        {"PTTOPCPPWT", 'N', 6, 2, 370}, {"PWNTPCPPWT", 'N', 6, 2, 376},
        {"PWTSPCPPWT", 'N', 6, 2, 382}, {"SEASON", 'N', 1, 0, 388},
        {"SITENAME", 'C', 25, 0, 389},  {"SRVDAY", 'N', 2, 0, 414},
        {"SRVMONTH", 'N', 2, 0, 416},   {"SRVYEAR", 'N', 4, 0, 418},
        {"TRFCDIRS", 'N', 1, 0, 422},   {"SYSTEM1", 'C', 20, 0, 423},
        {"SYSTEM2", 'C', 20, 0, 443},
    };
}

std::vector<FieldLayout> meter_fields() {
    std::vector<FieldLayout> fields = {
        {"AWULK", 'C', 3, 0, 1},
        {"YEAR", 'N', 4, 0, 4},
        {"ANAME", 'C', 25, 0, 8},
        {"SITENAME", 'C', 25, 0, 33},
    };
    // Three runs of twelve fields follow, grouped by kind and not by month. Readings start at 58
    // and take 12 * 9 = 108 bytes, so the differences start at 166 and the one-digit modes at 274.
    for (std::size_t m = 0; m < months.size(); ++m) {
        fields.push_back(
            {std::string(months[m]) + "RDNG", 'N', 9, 0, 58 + 9 * static_cast<int>(m)});
    }
    for (std::size_t m = 0; m < months.size(); ++m) {
        fields.push_back(
            {std::string(months[m]) + "DIFF", 'N', 9, 0, 166 + 9 * static_cast<int>(m)});
    }
    for (std::size_t m = 0; m < months.size(); ++m) {
        fields.push_back({std::string(months[m]) + "MODE", 'N', 1, 0, 274 + static_cast<int>(m)});
    }
    return fields;
}

std::vector<FieldLayout> recuse_fields() {
    std::vector<FieldLayout> fields = {
        {"PNAME", 'C', 20, 0, 1},   {"PWULK", 'C', 5, 0, 21}, {"ANAME", 'C', 25, 0, 26},
        {"AWULK", 'C', 3, 0, 51},   {"MONTH", 'N', 2, 0, 54}, {"YEAR", 'N', 4, 0, 56},
        {"SEASON", 'N', 1, 0, 60},  {"MRDNG", 'N', 9, 0, 61}, {"ATOTPP", 'N', 10, 2, 70},
        {"ATOTHR", 'N', 10, 0, 80},
    };
    // The position in the array sets the offset, so the order matters: ATOTDY stands at 90 and
    // AWNTPP, the last, at 90 + 10 * 18 = 270. The size must match the names, as a missing one
    // would leave a field with an empty name.
    const std::array<std::string_view, 19> a_figures = {
        "ATOTDY", "ATOTRD", "AOVRPP", "AOVRHR", "AOVRDY", "AOVRRD", "ADAYPP",
        "ADAYHR", "ADAYDY", "ADAYRD", "APCNPP", "AWTRPP", "AFSHPP", "AWTSPP",
        "AHNTPP", "ASWMPP", "ATTOPP", "ASTSPP", "AWNTPP"};
    for (std::size_t i = 0; i < a_figures.size(); ++i) {
        fields.push_back({std::string(a_figures[i]), 'N', 10, 2, 90 + 10 * static_cast<int>(i)});
    }
    // PTOTPP and PTOTHR stay outside the loops because PTOTHR has no decimals, like ATOTHR above.
    // From here the P figures repeat the A figures 210 bytes further on: ATOTPP at 70, PTOTPP at
    // 280.
    fields.push_back({"PTOTPP", 'N', 10, 2, 280});
    fields.push_back({"PTOTHR", 'N', 10, 0, 290});
    const std::array<std::string_view, 19> p_figures = {
        "PTOTDY", "PTOTRD", "POVRPP", "POVRHR", "POVRDY", "POVRRD", "PDAYPP",
        "PDAYHR", "PDAYDY", "PDAYRD", "PPCNPP", "PWTRPP", "PFSHPP", "PWTSPP",
        "PHNTPP", "PSWMPP", "PTTOPP", "PSTSPP", "PWNTPP"};
    for (std::size_t i = 0; i < p_figures.size(); ++i) {
        fields.push_back({std::string(p_figures[i]), 'N', 10, 2, 300 + 10 * static_cast<int>(i)});
    }
    return fields;
}

}  // namespace zarn::setup::testing
