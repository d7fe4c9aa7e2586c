// Field definitions and the creation of an empty table.

#include "engine/tbxdbf.h"

#include <algorithm>
#include <array>

#include "engine/dbf_layout.h"
#include "engine/tbxutil.h"
#include "platform/dos_clock.h"
#include "platform/dos_file.h"

namespace zarn::engine {

namespace {

constexpr std::size_t longest_name = 10;
constexpr std::string_view field_types = "CDLMN";
constexpr int first_dos_century_year = 1900;
// What follows the last descriptor in an empty table: the terminator that closes the header, then
// five end marks where the first record will go.
constexpr std::array<std::uint8_t, 6> header_end{header_terminator, end_of_file_mark,
                                                 end_of_file_mark,  end_of_file_mark,
                                                 end_of_file_mark,  end_of_file_mark};

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Case counts: 'N' is a type, 'n' is not.
bool is_field_type(char type) { return field_types.find(type) != std::string_view::npos; }

// Expects a type that is_field_type has accepted: the default branch is meant for 'C', which takes
// the full 1 to 254, and would let an unknown letter through as well.
bool width_fits_type(char type, std::uint8_t width) {
    if (width < 1 || width > 254) return false;
    switch (type) {
        case 'N':
            return width <= 19;
        case 'D':
            return width == 8;
        case 'L':
            return width == 1;
        case 'M':
            return width == 10;
        default:
            return true;
    }
}

template <std::size_t N>
int write_bytes(dos::DosFile& file, const std::array<std::uint8_t, N>& bytes) {
    return file.write(bytes.data(), bytes.size());
}

// The descriptor of a field whose name has been trimmed.
DBFBLOCK descriptor_of(const DBFIELD& field) {
    DBFBLOCK block;
    const std::array<char, 10> name = TB_NULLTERM(field.FIELDNM);
    std::copy(name.begin(), name.end(), block.FIELDNM.begin());
    block.DTYPE = field.DTYPE;
    block.WIDTH = field.WIDTH;
    block.DEC = field.DEC;
    return block;
}

// The fields and the terminator, after the first header; returns the first
// failure. `header` receives the final format byte and record length.
int write_descriptors(dos::DosFile& file, std::int16_t n, FIELDS& fields, DBFHDR& header) {
    // Collected while the descriptors go out, since the format byte depends on whether some field
    // is a memo.
    bool has_memo = false;
    // Starts at 1 for the status mark that leads each record, ahead of the fields. Fields of
    // widths 10 and 8 give a record length of 19.
    unsigned record_length = 1;
    for (std::int16_t k = 0; k < n; ++k) {
        DBFIELD& field = fields[static_cast<std::size_t>(k)];
        // Changes the caller's own entry: the name is cut to ten characters and trimmed there, and
        // stays so even when a later step fails.
        field.FIELDNM = TB_TRIM(std::string_view(field.FIELDNM).substr(0, longest_name));
        if (!is_field_type(field.DTYPE)) return TBEBADFLD;
        if (field.DTYPE == 'M') has_memo = true;
        if (const int result = write_bytes(file, encode_descriptor(descriptor_of(field)));
            result != 0) {
            return result;
        }
        record_length += field.WIDTH;
    }
    if (const int result = write_bytes(file, header_end); result != 0) return result;
    // Set only once everything before has been written, so after a failure the caller's header
    // still has its first format byte and record length.
    header.TB = has_memo ? dbase3_memo_format : dbase3_format;
    header.RECLEN = static_cast<std::uint16_t>(record_length);
    return 0;
}

}  // namespace

// Checks name, type, width and decimals in that order and returns the code of the first that
// fails; `field` is assigned only when all pass.
std::int16_t TB_BUILDFIELD(std::string_view name, char type, std::uint8_t width, std::uint8_t dec,
                           DBFIELD& field) {
    // A longer name is cut, not refused, and what is cut off is not checked: CUSTOMER_NUMBER
    // becomes CUSTOMER_N.
    name = name.substr(0, longest_name);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The first character must be a capital letter; digits and underscores may only follow it.
        const bool allowed = is_upper_letter(c) || (i > 0 && (is_digit(c) || c == '_'));
        if (!allowed) return TBEBADNAME;
    }
    if (!is_field_type(type)) return TBEBADTYPE;
    if (!width_fits_type(type, width)) return TBEBADWIDTH;
    // Leaves two places of the width free, with 15 as the ceiling: width 5 allows 3 decimals,
    // widths 1 and 2 none, and width 19 allows 15, not 17. For the other types `dec` is stored as
    // given.
    if (type == 'N' && (dec > std::max(0, width - 2) || dec > 15)) return TBEBADDEC;
    field = DBFIELD{std::string(name), type, width, dec};
    return SUCCESS;
}

// Writes a provisional header, the descriptors with their end bytes, and then the final header
// over the first. The field count is checked before the file is created, so a bad count leaves the
// disk untouched.
std::int16_t TB_CREATEDBF(std::string_view path, std::int16_t n, FIELDS& fields) {
    if (n < 1 || n > MAXFLDSPERDBF) return TBEFLDCNT;
    dos::DosFile file;
    if (const int result = dos::create_file(path, file); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    const dos::DosDate today = dos::get_date();
    // Until the complete header replaces it, this one's format byte 0 keeps
    // the half-made file from being opened as a table. Its record length is 0.
    DBFHDR header;
    // Stored as years since 1900, so 2024 becomes 124.
    header.YEAR = static_cast<std::uint8_t>(today.year - first_dos_century_year);
    header.MONTH = static_cast<std::uint8_t>(today.month);
    header.DAY = static_cast<std::uint8_t>(today.day);
    header.HDRLEN = header_length_for(n);
    int result = write_bytes(file, encode_header(header));
    if (result == 0) result = write_descriptors(file, n, fields, header);
    // Back to the start, so that the finished header lands on the provisional one and the
    // descriptors after it stay as written.
    if (result == 0) result = file.seek(0);
    if (result == 0) result = write_bytes(file, encode_header(header));
    // Closes whatever happened before; an earlier failure takes precedence over the result of the
    // close, which counts only when all the writing succeeded.
    const int closed = file.close();
    return static_cast<std::int16_t>(result != 0 ? result : closed);
}

}  // namespace zarn::engine
