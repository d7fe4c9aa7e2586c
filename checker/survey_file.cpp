/*
 * Turns each line of the survey file into a header or data record by fixed column positions. Both
 * parsers first go through one helper, which reads from the INFILE shared in the globals, pads the
 * line and publishes it as GLOBALTEXT. They then overwrite every field of the record, so a reused
 * record keeps nothing of its previous line. The file has to be opened before the first read, and
 * the caller chooses the parser, as nothing here tells the kind of a line.
 */
#include "checker/survey_file.h"

#include <string>

#include "checker/checker_globals.h"

namespace zarn::checker {

namespace {

// Blanks for a cut that lies wholly past the text.
const std::string& blanks() {
    // Static because callers receive views into it; a STRLEN of at most 255 never asks for more
    // than these LINELEN blanks.
    static const std::string text(LINELEN, ' ');
    return text;
}

std::uint8_t byte_field(const TEXTLINE& line, std::int16_t start, std::uint8_t width) {
    // A negative number ("-5") is kept modulo 256, as a byte holds it.
    return static_cast<std::uint8_t>(column_int(TLSUBSTR(line, start, width)));
}

bool flag(const TEXTLINE& line, std::int16_t column) { return line[column - 1] == '1'; }

// Reads the next line into `text` and makes it the current line.
void read_line(TEXTLINE& text) {
    Globals& g = globals();
    g.INFILE.read_line(text);
    // At the end of the file the empty line becomes 76 blanks here. Its numbers then read 0, which
    // matches neither end marker, so a loop waiting for a marker has to test for the end itself.
    text.pad_to(checked_columns);
    g.GLOBALTEXT.assign(text.view().substr(0, checked_columns));
}

}  // namespace

std::string_view cut_outside(const TEXTLINE& LINE, std::int16_t STRSTART, std::uint8_t STRLEN) {
    if (STRSTART >= 1) return std::string_view(blanks()).substr(0, STRLEN);
    // The last column wanted, and so the count of real columns kept: start -2 with length 5 covers
    // columns -2 to 2, which keeps 2. Zero or less leaves nothing.
    const int kept = STRSTART + STRLEN - 1;
    return kept > 0 ? LINE.window(0, static_cast<std::size_t>(kept)) : std::string_view();
}

int OPENINPUTFILE(std::string_view FILENAME) { return globals().INFILE.open(FILENAME); }

void CLOSEINPUTFILE() { globals().INFILE.close(); }

void GETHEADER(HEADERREC& HEADER) {
    read_line(HEADER.HDRTEXT);
    const TEXTLINE& t = HEADER.HDRTEXT;
    HEADER.PRWULK = column_long(TLSUBSTR(t, 1, 5));
    HEADER.ARWULK = column_int(TLSUBSTR(t, 6, 3));
    HEADER.WEEKEND = byte_field(t, 9, 1);
    HEADER.SEASON = byte_field(t, 10, 1);
    HEADER.MONDAYDAY = byte_field(t, 11, 2);
    HEADER.MONDAYMONTH = byte_field(t, 13, 2);
    HEADER.MONDAYYEAR = column_int(TLSUBSTR(t, 15, 2));
    HEADER.PCTTOTTRAFFIC = byte_field(t, 17, 2);
    HEADER.METERTYPE = byte_field(t, 19, 1);
    HEADER.TRAFFICDIRS = byte_field(t, 20, 1);
    HEADER.PRNAME.assign(TLSUBSTR(t, 26, 20));
    HEADER.ARNAME.assign(TLSUBSTR(t, 46, 25));
}

void GETDATA(DATAREC& DATA) {
    read_line(DATA.DATATEXT);
    const TEXTLINE& t = DATA.DATATEXT;
    // Five columns can hold 99999, the end-of-block mark, which does not fit 16 bits, hence the
    // 32-bit reader.
    DATA.PRWULK = column_long(TLSUBSTR(t, 1, 5));
    DATA.ARWULK = column_int(TLSUBSTR(t, 6, 3));
    DATA.WEEKEND = byte_field(t, 9, 1);
    DATA.SEASON = byte_field(t, 10, 1);
    // Columns 11 to 13, and further down 41, 46 and 76, go into no field of their own.
    DATA.NUMAXLES = byte_field(t, 14, 1);
    DATA.NONRECREATIONAL = flag(t, 15);
    DATA.RETURNINGTOPR = flag(t, 16);
    DATA.RETURNINGTOAR = flag(t, 17);
    DATA.NUMPEOPLE = byte_field(t, 18, 2);
    DATA.CAMPEDATPR = flag(t, 20);
    DATA.CAMPEDATAR = flag(t, 21);
    DATA.CAMPNIGHTS = byte_field(t, 22, 2);
    DATA.DAYUSEHOURS = byte_field(t, 24, 2);
    DATA.PRNUMPICNIC = byte_field(t, 26, 2);
    DATA.PRUSEDPICNIC = flag(t, 28);
    DATA.PRUSEDRAMP = flag(t, 29);
    DATA.PRUSEDMARINA = flag(t, 30);
    DATA.PRNUMBOAT = byte_field(t, 31, 2);
    DATA.PRNUMWATERSKI = byte_field(t, 33, 2);
    DATA.PRNUMBOATFISH = byte_field(t, 35, 1);
    DATA.PRNUMSHOREFISH = byte_field(t, 36, 1);
    DATA.PRNUMSWIM = byte_field(t, 37, 2);
    DATA.PRNUMORVRIDE = byte_field(t, 39, 1);
    DATA.PRNUMHIKE = byte_field(t, 40, 1);
    DATA.PRNUMHUNT = byte_field(t, 42, 1);
    DATA.PRNUMICEFISH = byte_field(t, 43, 1);
    DATA.PRNUMSNOWMOBILE = byte_field(t, 44, 1);
    DATA.PRNUMCCSKI = byte_field(t, 45, 1);
    DATA.PRNUMOTHER = byte_field(t, 47, 2);
    DATA.PRNUMSIGHTSEE = byte_field(t, 49, 2);
    DATA.ZIPCODE.assign(TLSUBSTR(t, 51, 5));
    DATA.ARONLYVISITED = flag(t, 56);
    DATA.ARNUMPICNIC = byte_field(t, 57, 2);
    DATA.ARUSEDPICNIC = flag(t, 59);
    DATA.ARUSEDRAMP = flag(t, 60);
    DATA.ARUSEDMARINA = flag(t, 61);
    DATA.ARNUMBOAT = byte_field(t, 62, 2);
    DATA.ARNUMWATERSKI = byte_field(t, 64, 2);
    DATA.ARNUMBOATFISH = byte_field(t, 66, 1);
    DATA.ARNUMSHOREFISH = byte_field(t, 67, 1);
    DATA.ARNUMSWIM = byte_field(t, 68, 2);
    DATA.ARNUMORVRIDE = byte_field(t, 70, 1);
    DATA.ARNUMHIKE = byte_field(t, 71, 1);
    DATA.ARNUMOTHER = byte_field(t, 72, 2);
    DATA.ARNUMSIGHTSEE = byte_field(t, 74, 2);
}

}  // namespace zarn::checker
