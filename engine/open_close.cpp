// Opening and closing tables, their field lists and their headers.

#include <algorithm>
#include <new>

#include "engine/dbf_layout.h"
#include "engine/dbfctrl.h"
#include "engine/field_names.h"
#include "engine/file_change.h"
#include "engine/record_window.h"
#include "engine/table_io.h"
#include "engine/tbxdbf.h"
#include "engine/tbxutil.h"
#include "platform/dos_codes.h"

namespace zarn::engine {

namespace {

constexpr std::size_t longest_name = 10;
constexpr std::size_t stored_name_size = 11;

// Reads the field descriptors that follow the header, up to the terminator
// or the end of the file; `terminated` tells which. More than MAXFLDSPERDBF
// of them: TBEINVALID.
std::int16_t read_field_list(DBFCTRL& table, std::int16_t& n, FIELDS& fields,
                             bool* terminated = nullptr) {
    n = 0;
    if (terminated != nullptr) *terminated = false;
    if (const int result = table.FP.seek(header_size); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    DescriptorBytes bytes{};
    while (true) {
        std::size_t got = 0;
        const int result = table.FP.read(bytes.data(), bytes.size(), &got);
        if (result == dos::code::disk_read_error) {  // fewer than 32 bytes
            if (terminated != nullptr) *terminated = got > 0 && bytes[0] == header_terminator;
            return SUCCESS;
        }
        if (result != 0) return static_cast<std::int16_t>(result);
        if (bytes[0] == header_terminator) {
            if (terminated != nullptr) *terminated = true;
            return SUCCESS;
        }
        if (n == MAXFLDSPERDBF) return TBEINVALID;
        const DBFBLOCK block = decode_descriptor(bytes);
        const auto name_length = static_cast<std::size_t>(
            TB_LEN(std::span<const std::uint8_t>(bytes.data(), stored_name_size)));
        DBFIELD& field = fields[static_cast<std::size_t>(n)];
        field.FIELDNM.assign(block.FIELDNM.data(), std::min(name_length, longest_name));
        field.DTYPE = block.DTYPE;
        field.WIDTH = block.WIDTH;
        field.DEC = block.DTYPE == 'N' ? block.DEC : 0;
        ++n;
    }
}

// Whether the file holds every record that the header counts; a longer file
// (the end-of-file mark, or anything else) is as good.
std::int16_t check_records_fit(DBFCTRL& table) {
    std::int64_t size = 0;
    if (const int result = table.FP.size(size); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    const std::int64_t needed = record_position(table, std::int64_t{table.HDR.RECCNT} + 1);
    return size >= needed ? SUCCESS : TBEINVALID;
}

// The field list, the offsets and the field-name table of a table being
// opened. The header's lengths must agree with the descriptors: a header
// length of 32 x n + 33 ending in the terminator, and room in a record for
// every field.
std::int16_t BUILDFIELDTABLE(DBFCTRL& table) {
    FIELDS found;
    std::int16_t n = 0;
    bool terminated = false;
    if (const std::int16_t result = read_field_list(table, n, found, &terminated);
        result != SUCCESS) {
        return result;
    }
    unsigned widths = 0;
    for (std::int16_t k = 0; k < n; ++k) widths += found[static_cast<std::size_t>(k)].WIDTH;
    if (!terminated || table.HDR.HDRLEN != header_length_for(n) || table.HDR.RECLEN < widths + 1) {
        return TBEINVALID;
    }
    table.FPTR.assign(found.begin(), found.begin() + n);
    // Callers' names are upper-cased before the search; a name that another
    // writer stored in lower case is upper-cased here too, so that it can be
    // found. The system's own names are upper case already.
    for (DBFIELD& field : table.FPTR) {
        field.FIELDNM = TB_UP(field.FIELDNM);
        table.keys.push_back(name_key(field.FIELDNM));
    }
    table.FCNT = static_cast<std::uint8_t>(n);
    table.HTYP = static_cast<std::uint8_t>(choose_name_function(table.FPTR));
    table.plain_search = !build_name_table(table.FPTR, table.HTYP, table.HTBL).fits;
    table.OPTR.resize(table.FPTR.size());
    std::int16_t offset = 1;
    for (std::size_t k = 0; k < table.FPTR.size(); ++k) {
        table.OPTR[k] = offset;
        offset = static_cast<std::int16_t>(offset + table.FPTR[k].WIDTH);
    }
    return SUCCESS;
}

std::int16_t open_table(std::string_view path, std::int16_t mode, DBFCTRL& table) {
    const bool shared = mode == TBLSHARED || mode == TBLAUTO;
    if (shared) {
        // The shareable mark of networked file sharing; a failure does not
        // stop the open.
        std::uint8_t attributes = 0;
        if (dos::get_attributes(path, attributes) == 0) {
            dos::set_attributes(path, attributes | dos::attribute::shareable);
        }
    }
    if (const int result = dos::open_file(path, dos::OpenMode::read_write, table.FP); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    if (shared) {
        table.MODE = mode == TBLSHARED ? TBLFSHARE : TBLFAUTOLOCK;
        lock_record_count(table, TBLLOCKWAIT);  // an open goes on without the lock
    }
    HeaderBytes bytes{};
    const int read = table.FP.read(bytes.data(), bytes.size());
    if (shared) lock_record_count(table, TBLUNLOCK);
    if (read != 0) return static_cast<std::int16_t>(read);

    const DBFHDR header = decode_header(bytes);
    if ((header.TB & 0x7F) != dbase3_format) return TBEINVALID;
    if (header.RECLEN == 0 || header.RECCNT < 0) return TBEINVALID;
    table.HDR = header;
    table.RCNT = header.RECCNT;
    table.CURREC = 0;
    table.MODE = mode == TBLSINGLE ? TBLFCHANGE : mode == TBLSHARED ? TBLFSHARE : TBLFAUTOLOCK;
    table.LOCKFLAG = 0;
    table.LOCKSTART = 0;
    table.LOCKCOUNT = 0;
    if (const std::int16_t result = BUILDFIELDTABLE(table); result != SUCCESS) return result;
    if (const std::int16_t result = check_records_fit(table); result != SUCCESS) return result;
    table.DBFCHANGED = false;
    table.DIRTYFLAG = false;
    return SETUPBUFFER(table);
}

}  // namespace

std::int16_t write_header(DBFCTRL& table, const DBFHDR& header) {
    const HeaderBytes bytes = encode_header(header);
    return write_at(table, 0, bytes.data(), bytes.size());
}

std::int16_t write_header(DBFCTRL& table) { return write_header(table, table.HDR); }

std::int16_t TB_GETINFO(DFILE table, std::uint16_t& reclen, std::uint8_t& day, std::uint8_t& month,
                        std::uint8_t& year, std::int16_t& n, FIELDS& fields) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    reclen = control->HDR.RECLEN;
    day = control->HDR.DAY;
    month = control->HDR.MONTH;
    year = control->HDR.YEAR;
    return read_field_list(*control, n, fields);
}

std::int16_t TB_PUTDBFHEADER(DFILE table) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    if (const std::int16_t result = settle_pending_undo(*control); result != SUCCESS) {
        return result;
    }
    return write_header(*control);
}

std::int16_t TB_OPENDBF(std::string_view path, std::int16_t mode, DFILE& table) {
    std::unique_ptr<DBFCTRL> control;
    try {
        control = std::make_unique<DBFCTRL>();
    } catch (const std::bad_alloc&) {
        return TBEMEMERR;
    }
    table = DFILE{};
    std::int16_t result = SUCCESS;
    try {
        result = open_table(path, mode, *control);
        if (result == SUCCESS) {
            control->ID = TBEVALID;
            result = register_table(std::move(control), table);
        }
    } catch (const std::bad_alloc&) {
        result = TBEMEMERR;
    }
    // On a failure the control block, its file and its memory go with
    // `control`.
    return result;
}

std::int16_t TB_CLOSEDBF(DFILE& table) {
    DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    if (const int result = control->FP.seek(0); result != 0) {
        return static_cast<std::int16_t>(result);
    }
    if (const std::int16_t result = settle_pending_undo(*control); result != SUCCESS) {
        return result;
    }
    int failure = 0;
    if (control->DBFCHANGED) failure = write_header(*control);
    if (control->DIRTYFLAG) {
        const std::int16_t flushed = FLUSHBUFFER(*control);
        if (failure == 0) failure = flushed;
    }
    if (failure != 0) return static_cast<std::int16_t>(failure);
    const int closed = control->FP.close();
    control->ID = 0;
    release_table(table);
    table = DFILE{};
    return static_cast<std::int16_t>(closed);
}

std::int16_t TB_RECCOUNT(DFILE table, std::int32_t& count) {
    const DBFCTRL* control = find_table(table);
    if (control == nullptr) return TBEBADDBF;
    count = control->RCNT;
    return SUCCESS;
}

}  // namespace zarn::engine
