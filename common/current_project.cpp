#include "common/current_project.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/reporters.h"
#include "engine/tbxdbf.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/files.h"
#include "toolkit/strings.h"

namespace zarn::common {

namespace {

using engine::DFILE;
using engine::SUCCESS;

constexpr std::size_t packed_group = 3;
constexpr std::size_t printername_length = 40;
constexpr int largest_byte = 255;

struct FieldSpec {
    std::string_view name;  // as the creator passes it; stored upper case
    char type = 'C';
    std::int16_t width = 0;
};

constexpr std::array<FieldSpec, 10> crntproj_fields = {{
    {"ProjNum", 'N', 3},
    {"ProjDir", 'C', 8},
    {"ProjWULK", 'C', 5},
    {"ProjName", 'C', 20},
    {"DistName", 'C', 20},
    {"DivName", 'C', 20},
    {"PrinterSel", 'L', 1},
    {"PrinterNam", 'C', 40},
    {"CompOn", 'C', 30},
    {"CompOff", 'C', 30},
}};

// PROJNUM's field holds three digits: 0 to 999.
constexpr int projnum_width = 3;
constexpr std::int32_t largest_projnum = 999;

// Blanks around it, then an optional sign and at least one decimal digit to
// the end; none for anything else.
std::optional<int> signed_decimal(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A blank record image as long as the table's records: 0, or the code of the
// failure.
std::int16_t blank_record(DFILE table, std::vector<std::uint8_t>& image) {
    std::uint16_t record_length = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint8_t year = 0;
    std::int16_t field_count = 0;
    engine::FIELDS fields;
    const std::int16_t result =
        engine::TB_GETINFO(table, record_length, day, month, year, field_count, fields);
    if (result != SUCCESS) return result;
    try {
        image.assign(record_length, ' ');
    } catch (const std::bad_alloc&) {
        return engine::TBEMEMERR;
    }
    return SUCCESS;
}

// The field's text in the record, or the empty text when the table lacks it.
std::string field_text(DFILE table, std::string_view name, std::span<const std::uint8_t> image) {
    char type = ' ';
    std::string value;
    if (engine::TB_VALUE(table, name, type, image, value) != SUCCESS) return {};
    return value;
}

using FieldValue = std::pair<std::string_view, std::string>;

// Puts each value into its field; stops at the first that fails.
std::int16_t put_values(DFILE table, std::span<std::uint8_t> image,
                        std::span<const FieldValue> values) {
    for (const auto& [name, value] : values) {
        char type = ' ';
        const std::int16_t result = engine::TB_PUTVALUE(table, name, type, image, value);
        if (result != SUCCESS) return result;
    }
    return SUCCESS;
}

std::array<FieldValue, 3> printer_values(const PRINTINFO& printer) {
    return {{{"PRINTERNAM", printer.PRINTERNAME},
             {"COMPON", PACKPRINTSTRING(printer.COMPRESSEDON)},
             {"COMPOFF", PACKPRINTSTRING(printer.COMPRESSEDOFF)}}};
}

// Three digits, zero-filled. A number that the field cannot hold (below 0,
// above 999) is stored as 0, no project: a cut or signed text would read
// back as another project, or as none that the readers agree on.
std::string projnum_text(std::int32_t number) {
    if (number < 0 || number > largest_projnum) number = 0;
    return toolkit::PADRIGHT(std::to_string(number), projnum_width, '0');
}

// Creates the current-project table as `path`, holding one blank record,
// PRINTERSEL "F".
std::int16_t create_current_project_table(std::string_view path) {
    engine::FIELDS fields;
    std::int16_t count = 0;
    for (const FieldSpec& field : crntproj_fields) {
        ADDFIELD(field.name, field.type, field.width, 0, count, fields);
    }
    std::int16_t result = engine::TB_CREATEDBF(path, count, fields);
    if (result != SUCCESS) return result;
    DFILE table;
    result = engine::TB_OPENDBF(path, engine::TBLSINGLE, table);
    if (result != SUCCESS) return result;
    std::vector<std::uint8_t> image;
    result = blank_record(table, image);
    if (result == SUCCESS) {
        const std::array<FieldValue, 1> flag = {{{"PRINTERSEL", "F"}}};
        result = put_values(table, image, flag);
    }
    if (result == SUCCESS) result = engine::TB_PUTREC(table, engine::DBAPPEND, image);
    const std::int16_t closed = engine::TB_CLOSEDBF(table);
    return result != SUCCESS ? result : closed;
}

// Record 1 from the record's current project and printer.
std::int16_t put_current_project(DFILE table, GLOBALSREC record) {
    std::vector<std::uint8_t> image;
    std::int16_t result = blank_record(table, image);
    if (result != SUCCESS) return result;
    const PROJINFO project = record.CRNTPROJ();
    const PRINTINFO printer = record.CRNTPRINTER();
    const std::array<FieldValue, 7> project_values = {{
        {"PROJNUM", projnum_text(project.PROJNUM)},
        {"PROJDIR", project.PROJDIR},
        {"PROJWULK", project.PROJWULK},
        {"PROJNAME", project.PROJNAME},
        {"DISTNAME", project.DISTNAME},
        {"DIVNAME", project.DIVNAME},
        {"PRINTERSEL", project.PRINTERSELECTED ? "T" : "F"},
    }};
    result = put_values(table, image, project_values);
    if (result == SUCCESS) result = put_values(table, image, printer_values(printer));
    if (result != SUCCESS) return result;
    std::int32_t count = 0;
    result = engine::TB_RECCOUNT(table, count);
    if (result != SUCCESS) return result;
    return count >= 1 ? engine::TB_UPDR(table, 1, image)
                      : engine::TB_PUTREC(table, engine::DBAPPEND, image);
}

// A file that the engine refuses as no table, or that is too short for a
// table's header: what a creation that was cut short leaves behind. Making
// it anew loses nothing, since the write fills every field of its one record.
bool half_made(std::int16_t open_result) {
    return open_result == engine::TBEINVALID || open_result == dos::code::disk_read_error;
}

// Gives the empty file `to` the bytes of the file `from`: 0, or the code of
// the failed read or write.
std::int16_t copy_into(std::string_view from, std::string_view to) {
    dos::DosFile source;
    std::string bytes;
    int result = dos::open_file(from, dos::OpenMode::read, source);
    if (result == dos::code::success) result = dos::read_rest(source, bytes);
    if (result != dos::code::success) return static_cast<std::int16_t>(result);
    dos::DosFile target;
    result = dos::open_file(to, dos::OpenMode::write, target);
    if (result == dos::code::success) result = target.write(bytes);
    const int closed = target.close();
    return static_cast<std::int16_t>(result != dos::code::success ? result : closed);
}

// Opens `temporary` as the table to write: a copy of "CrntProj.dbf" as it
// stands, or a new table when there is none, or none that opens as a table.
std::int16_t open_table_to_write(std::string_view temporary, DFILE& table) {
    if (toolkit::EXIST(CRNTPROJFNAME)) {
        if (const std::int16_t result = copy_into(CRNTPROJFNAME, temporary); result != SUCCESS) {
            return result;
        }
        const std::int16_t result = engine::TB_OPENDBF(temporary, engine::TBLSINGLE, table);
        if (!half_made(result)) return result;
    }
    if (const std::int16_t result = create_current_project_table(temporary); result != SUCCESS) {
        return result;
    }
    return engine::TB_OPENDBF(temporary, engine::TBLSINGLE, table);
}

// The table is written under a temporary name and then put in place whole:
// a write cut short never leaves PROJNUM of one project beside the directory
// of another, and a failure leaves the old table as it was.
std::int16_t write_current_project(GLOBALSREC record) {
    const int result =
        dos::write_through_temporary(CRNTPROJFNAME, [record](std::string_view temporary) -> int {
            DFILE table;
            std::int16_t written = open_table_to_write(temporary, table);
            if (written != SUCCESS) return written;
            written = put_current_project(table, record);
            const std::int16_t closed = engine::TB_CLOSEDBF(table);
            return written != SUCCESS ? written : closed;
        });
    return static_cast<std::int16_t>(result);
}

}  // namespace

std::string PACKPRINTSTRING(std::string_view PRINTERSTRING) {
    std::string packed;
    for (const char byte : PRINTERSTRING.substr(0, MAXPRINTSETUP)) {
        packed +=
            toolkit::PADRIGHT(std::to_string(static_cast<unsigned char>(byte)), packed_group, '0');
    }
    packed.resize(DBASESETUPSTR_LENGTH, ' ');
    return packed;
}

std::string UNPACKPRINTSTRING(std::string_view DBASESTRING) {
    const std::string text = toolkit::STRIP('B', ' ', DBASESTRING.substr(0, DBASESETUPSTR_LENGTH));
    std::string bytes;
    // Positions count from 1: a group is taken only while it starts before
    // the text's last character.
    for (std::size_t position = 1; position < text.size() && bytes.size() < MAXPRINTSETUP;
         position += packed_group) {
        const int value =
            signed_decimal(std::string_view(text).substr(position - 1, packed_group)).value_or(0);
        bytes += static_cast<char>(std::clamp(value, 0, largest_byte));
    }
    return bytes;
}

PRINTINFO GETPRINTER(DFILE F, std::int32_t RECNUM) {
    PRINTINFO printer;
    std::vector<std::uint8_t> image;
    if (blank_record(F, image) != SUCCESS) return printer;
    std::int16_t status = 0;
    if (engine::TB_GETREC(F, RECNUM, image, status) != SUCCESS) return printer;
    printer.PRINTERNAME = field_text(F, "PRINTERNAM", image).substr(0, printername_length);
    printer.COMPRESSEDON = UNPACKPRINTSTRING(field_text(F, "COMPON", image));
    printer.COMPRESSEDOFF = UNPACKPRINTSTRING(field_text(F, "COMPOFF", image));
    return printer;
}

std::int16_t PUTPRINTER(DFILE F, std::int32_t RECNUM, const PRINTINFO& PRINTERINFO) {
    std::vector<std::uint8_t> image;
    std::int16_t result = blank_record(F, image);
    if (result != SUCCESS) return result;
    std::int32_t count = 0;
    result = engine::TB_RECCOUNT(F, count);
    if (result != SUCCESS) return result;
    const bool existing = RECNUM >= 1 && RECNUM <= count;
    if (existing) {
        std::int16_t status = 0;
        result = engine::TB_GETREC(F, RECNUM, image, status);
        if (result != SUCCESS) return result;
    }
    result = put_values(F, image, printer_values(PRINTERINFO));
    if (result != SUCCESS) return result;
    return existing ? engine::TB_UPDR(F, RECNUM, image)
                    : engine::TB_PUTREC(F, engine::DBAPPEND, image);
}

std::int16_t ADDFIELD(std::string_view FIELDNAME, char FIELDTYPE, std::int16_t FIELDWIDTH,
                      std::int16_t FIELDDECIMALS, std::int16_t& NUMFIELDS, engine::FIELDS& FLDS) {
    std::int16_t result = SUCCESS;
    if (NUMFIELDS < 0 || NUMFIELDS >= engine::MAXFLDSPERDBF) {
        result = engine::TBEFLDCNT;
    } else if (FIELDWIDTH < 0 || FIELDWIDTH > largest_byte) {
        // Checked here: the engine takes a byte, and 300 must not pass as 44.
        result = engine::TBEBADWIDTH;
    } else if (FIELDDECIMALS < 0 || FIELDDECIMALS > largest_byte) {
        result = engine::TBEBADDEC;
    } else {
        result = engine::TB_BUILDFIELD(
            toolkit::UPPER(FIELDNAME), FIELDTYPE, static_cast<std::uint8_t>(FIELDWIDTH),
            static_cast<std::uint8_t>(FIELDDECIMALS), FLDS[static_cast<std::size_t>(NUMFIELDS)]);
        // Only a field that was built is counted: a rejected one would leave
        // its place empty, or holding a field of an earlier list.
        if (result == SUCCESS) ++NUMFIELDS;
    }
    engine::RESULT = result;
    REPORTTABRIXERROR(result);
    return result;
}

void WRITECRNTPROJINFO(GLOBALSREC record) { REPORTTABRIXERROR(write_current_project(record)); }

}  // namespace zarn::common
