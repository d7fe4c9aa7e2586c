#pragma once
// Opening, reading and parsing the survey file: each line read is kept in
// its record's text, blank-padded to 76 columns, copied to GLOBALTEXT and
// cut into the columns of its kind. No line's content is an error here: a
// field whose columns do not hold a number reads 0.

#include <cstdint>
#include <string_view>

#include "checker/survey_records.h"

namespace zarn::checker {

// STRLEN characters of LINE from column STRSTART (from 1) on: blanks past
// the text, and columns before the first left out.
std::string_view TLSUBSTR(const TEXTLINE& LINE, std::int16_t STRSTART, std::uint8_t STRLEN);

// The numbers of the columns, as the toolkit's STR_TO_INT and STR_TO_LONG
// read them: leading blanks, then digits (or a sign, or "$" and hexadecimal
// digits) up to the end, else 0. The common case of blanks and digits is
// read on the spot; every other text goes to the toolkit.
std::int16_t column_int(std::string_view columns);
std::int32_t column_long(std::string_view columns);

// Opens the survey file as INFILE: 0, or the code of the failed open.
int OPENINPUTFILE(std::string_view FILENAME);
void CLOSEINPUTFILE();

// Read the next line of INFILE (a failed read ends the program through
// DISKERROR), as a header line or a data line.
void GETHEADER(HEADERREC& HEADER);
void GETDATA(DATAREC& DATA);

}  // namespace zarn::checker
