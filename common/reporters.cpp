/*
 * Turns numeric result codes into text by looking them up in three constant tables, one for each
 * source of codes. The reporters differ only in the table and the fallback wording they use; the
 * text then goes through one helper that draws the box. Two dispatchers choose a reporter by the
 * range the code falls in, and result_code_text makes the same choice but returns the text instead
 * of showing it.
 */
#include "common/reporters.h"

#include <span>
#include <string>
#include <string_view>

#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::common {

namespace {

struct CodeText {
    std::int16_t code = 0;
    std::string_view text;
};

// The numbers have gaps, and a code in a gap gets the fallback text: 7 shows as "Unexpected DOS
// error number 7".
constexpr CodeText dos_texts[] = {
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many files open"},
    {5, "Access denied"},
    {6, "Invalid handle"},
    {8, "Not enough memory"},
    {10, "Invalid environment"},
    {11, "Invalid format"},
    {12, "Invalid access code"},
    {15, "Invalid drive number"},
    {16, "Can't remove current directory"},
    {17, "Can't rename across drives"},
    {18, "No more files"},
};

constexpr CodeText runtime_texts[] = {
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow"},
    {203, "Heap overflow"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
};

// Entries are found by their code and not by position, so one can be added anywhere as long as its
// code is not already listed.
constexpr CodeText engine_texts[] = {
    {501, "Invalid operation"},
    {502, "End of file reached"},
    {503, "Number of DBF fields out of range"},
    {504, "Invalid field name or type"},
    {505, "Value of ID for properly opened file"},
    {506, "DBF file not properly opened"},
    {507, "General error"},
    {508, "File not .dbf"},
    {509, "File not .ndx"},
    {510, "Key not found or .ndx empty"},
    {511, "Key not found, next located"},
    {512, "At end of index"},
    {513, "At top of index"},
    {514, "Memory allocation error"},
    {515, "Not found"},
    {516, "File corrupt of not .dbt"},
    {517, "TB_Evaluate expression error"},
    {518, ".ndx not properly opened"},
    {519, ".dbt not properly opened"},
    {520, "Record meeting condition reached"},
    {521, "Illegal character in field name"},
    {522, "Invalid field type"},
    {523, "Field width out of range"},
    {524, "Number of decimals out of range"},
    {525, "No match on join field"},
    {526, "Record number out of range"},
    {540, "File or record locked"},
    {541, "File or record locked by self"},
    {542, "Record locked by self"},
    {543, ".dbf locked by self"},
    {544, "# records bytes locked by self"},
    {545, "File or record never locked by self"},
    {546, "file or record not locked"},
};

// A lock request on a table that was not opened for sharing.
constexpr std::int16_t lock_not_shared = -1;
// Both limits are inclusive: 99 is still looked up as a DOS code, 100 is the first run-time code
// and 499 the last. The dispatchers share the first limit, so moving it shifts all of them
// together.
constexpr std::int16_t last_dos_code = 99;
constexpr std::int16_t last_runtime_code = 499;

constexpr int box_column = 10;
constexpr int box_row = 10;
constexpr int box_foreground = 15;
constexpr int box_background = 0;

// A linear search that returns the first match, or null when the code is not listed. The pointer
// refers into the table passed in, and the tables here are constants that last for the whole run.
const CodeText* find_text(std::span<const CodeText> texts, std::int16_t code) {
    for (const CodeText& entry : texts) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

void show(std::string_view text) {
    toolkit::TEMPMESSAGEBOX(box_column, box_row, box_foreground, box_background,
                            toolkit::frame::single, text);
}

// The code's text from the table, or the fallback followed by the number.
std::string code_text(std::span<const CodeText> texts, std::int16_t code,
                      std::string_view fallback) {
    if (const CodeText* entry = find_text(texts, code)) return std::string(entry->text);
    return std::string(fallback) + std::to_string(code);
}

// The fallbacks end in a blank because the number is appended directly behind them.
constexpr std::string_view dos_fallback = "Unexpected DOS error number ";
constexpr std::string_view runtime_fallback = "Unknown runtime error number ";

}  // namespace

// The range is not checked here: 150 would show as "Unexpected DOS error number 150" although the
// run-time table lists it. A caller with mixed codes should go through report_file_code or
// REPORTTABRIXERROR.
void REPORTDOSERROR(std::int16_t ERRORCODE) {
    if (ERRORCODE == 0) return;
    show(code_text(dos_texts, ERRORCODE, dos_fallback));
}

void REPORTRUNERROR(std::int16_t ERRORCODE) {
    if (ERRORCODE == 0) return;
    show(code_text(runtime_texts, ERRORCODE, runtime_fallback));
}

// Unlike the reporters this has no special case for 0, which gives "Unexpected DOS error number
// 0", so a caller must test for success first. Negative codes also take the DOS branch.
std::string result_code_text(std::int16_t ERRORCODE) {
    if (ERRORCODE <= last_dos_code) return code_text(dos_texts, ERRORCODE, dos_fallback);
    return code_text(runtime_texts, ERRORCODE, runtime_fallback);
}

void report_file_code(int code) {
    // The range test uses the value after narrowing to 16 bits. A code of 0 lands in
    // REPORTDOSERROR, which returns without showing a box.
    const auto shown = static_cast<std::int16_t>(code);
    if (shown <= last_dos_code) {
        REPORTDOSERROR(shown);
    } else {
        REPORTRUNERROR(shown);
    }
}

// The tests run from the special values to the ranges. What is left for the engine table is 500
// and up and the negative codes other than -1, so 510 shows "Key not found or .ndx empty" and 530,
// which is not listed, shows "Unknown Tabrix error number 530".
void REPORTTABRIXERROR(std::int16_t ERRORCODE) {
    if (ERRORCODE == 0) return;
    if (ERRORCODE == lock_not_shared) {
        show("Operation failed");
    } else if (ERRORCODE >= 1 && ERRORCODE <= last_dos_code) {
        REPORTDOSERROR(ERRORCODE);
    } else if (ERRORCODE > last_dos_code && ERRORCODE <= last_runtime_code) {
        REPORTRUNERROR(ERRORCODE);
    } else {
        show(code_text(engine_texts, ERRORCODE, "Unknown Tabrix error number "));
    }
}

}  // namespace zarn::common
