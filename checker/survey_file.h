#pragma once
// Opening, reading and parsing the survey file: each line read is kept in
// its record's text, blank-padded to 76 columns, copied to GLOBALTEXT and
// cut into the columns of its kind. No line's content is an error here: a
// field whose columns do not hold a number reads 0.

#include <cstdint>
#include <string_view>

#include "checker/survey_records.h"
#include "toolkit/strings.h"

namespace zarn::checker {

// A cut that does not start within the line's capacity.
std::string_view cut_outside(const TEXTLINE& LINE, std::int16_t STRSTART, std::uint8_t STRLEN);

// STRLEN characters of LINE from column STRSTART (from 1) on: blanks past
// the text, and columns before the first left out.
inline std::string_view TLSUBSTR(const TEXTLINE& LINE, std::int16_t STRSTART, std::uint8_t STRLEN) {
    if (STRSTART < 1 || STRSTART > static_cast<std::int16_t>(TEXTLINE::capacity)) {
        return cut_outside(LINE, STRSTART, STRLEN);
    }
    // A line keeps blanks past its text, as far again as its capacity.
    return LINE.window(static_cast<std::size_t>(STRSTART - 1), STRLEN);
}

// The value of leading blanks followed by one to `most_digits` digits;
// false for any other text. Fields of one and two columns, most of a line,
// are read without a loop.
inline bool read_plain_digits(std::string_view columns, std::size_t most_digits,
                              std::int32_t& value) {
    const auto digit = [](char c) { return static_cast<unsigned>(c) - unsigned{'0'}; };
    if (columns.size() == 1) {
        value = static_cast<std::int32_t>(digit(columns[0]));
        return digit(columns[0]) <= 9;
    }
    if (columns.size() == 2) {
        const unsigned tens = columns[0] == ' ' ? 0 : digit(columns[0]);
        value = static_cast<std::int32_t>(tens * 10 + digit(columns[1]));
        return tens <= 9 && digit(columns[1]) <= 9;
    }
    std::size_t first = 0;
    while (first < columns.size() && columns[first] == ' ') ++first;
    const std::size_t digits = columns.size() - first;
    if (digits == 0 || digits > most_digits) return false;
    std::int32_t number = 0;
    for (std::size_t i = first; i < columns.size(); ++i) {
        if (digit(columns[i]) > 9) return false;
        number = number * 10 + static_cast<std::int32_t>(digit(columns[i]));
    }
    value = number;
    return true;
}

// The numbers of the columns, as the toolkit's STR_TO_INT and STR_TO_LONG
// read them: leading blanks, then digits (or a sign, or "$" and hexadecimal
// digits) up to the end, else 0. The common case of blanks and digits is
// read on the spot; every other text goes to the toolkit.
inline std::int16_t column_int(std::string_view columns) {
    constexpr std::size_t digits_in_16_bits = 4;  // as many as always fit
    std::int32_t value = 0;
    return read_plain_digits(columns, digits_in_16_bits, value) ? static_cast<std::int16_t>(value)
                                                                : toolkit::STR_TO_INT(columns);
}
inline std::int32_t column_long(std::string_view columns) {
    constexpr std::size_t digits_in_32_bits = 9;
    std::int32_t value = 0;
    return read_plain_digits(columns, digits_in_32_bits, value) ? value
                                                                : toolkit::STR_TO_LONG(columns);
}

// Opens the survey file as INFILE: 0, or the code of the failed open.
int OPENINPUTFILE(std::string_view FILENAME);
void CLOSEINPUTFILE();

// Read the next line of INFILE (a failed read ends the program through
// DISKERROR), as a header line or a data line.
void GETHEADER(HEADERREC& HEADER);
void GETDATA(DATAREC& DATA);

}  // namespace zarn::checker
