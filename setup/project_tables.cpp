/*
 * Creates the dBASE tables and indexes that Setup needs. Each creator gathers its columns in a
 * FieldList, in the order they are to have in the record, and has the table engine write an empty
 * table from it. For the tables of a project, an index then follows under the same path with the
 * extension ".ndx". The directories in these paths must exist beforehand, as none are made here.
 * The index expressions refer to fields by name, so a renamed or resized key field has to be
 * matched in the key constants.
 */
#include "setup/project_tables.h"

#include <array>
#include <string>

#include "common/current_project.h"
#include "common/reporters.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxndx.h"
#include "engine/tbxvar.h"
#include "toolkit/strings.h"

namespace zarn::setup {

namespace {

// The month prefixes of the meter table's monthly fields, January first.
constexpr std::array<std::string_view, 12> month_prefixes = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The figures the recreation-use table keeps for the area (A) and again for
// the project (P), after each place's total people and total hours.
constexpr std::array<std::string_view, 19> place_figures = {
    "TOTDY", "TOTRD", "OVRPP", "OVRHR", "OVRDY", "OVRRD", "DAYPP", "DAYHR", "DAYDY", "DAYRD",
    "PCNPP", "WTRPP", "FSHPP", "WTSPP", "HNTPP", "SWMPP", "TTOPP", "STSPP", "WNTPP"};

// The index keys. Each key length is the one the report programs' index code
// expects, which for the meter and recreation-use indexes is longer than the
// expression's value.
constexpr std::string_view seasons_key = "STR (SEASON, 1) + UPPER (AWULK) + UPPER (SITENAME)";
// Exactly the value's length: 1 for the season digit, 3 for AWULK and 25 for SITENAME make 29.
constexpr std::int16_t seasons_key_length = 29;
constexpr std::string_view meter_key = "UPPER (AWULK) + UPPER (SITENAME)";
// The value takes 3 + 25 = 28 characters, and the index reserves 32.
constexpr std::int16_t meter_key_length = 32;
constexpr std::string_view recuse_key = "AWULK + STR (MONTH, 2)";
// The value takes 3 + 2 = 5 characters, and the index reserves 9.
constexpr std::int16_t recuse_key_length = 9;

constexpr int years_per_century = 100;

// A field list as ADDFIELD builds it, one field after another; a field that
// ADDFIELD refuses it reports itself, and the list goes on without it.
class FieldList {
public:
    // The order of the calls becomes the order of the fields in the file.
    void add(std::string_view name, char type, std::int16_t width, std::int16_t decimals) {
        common::ADDFIELD(name, type, width, decimals, count_, fields_);
    }

    // Creates the table `path` from the list and reports the result.
    std::int16_t create_table(std::string_view path) {
        const std::int16_t result = engine::TB_CREATEDBF(path, count_, fields_);
        common::REPORTTABRIXERROR(result);
        return result;
    }

private:
    // Starts at 0 and grows with the list, so each table needs a FieldList of its own.
    std::int16_t count_ = 0;
    engine::FIELDS fields_{};
};

// The engine is given only the expression and its length, not the table. Nothing here compares the
// two, so the length must be kept in step with the field widths by hand.
void create_index(std::string_view path, std::string_view key, std::int16_t key_length) {
    common::REPORTTABRIXERROR(
        engine::TB_CREATENDX(path, key, key_length, false, common::UNIQUENDX));
}

// The path of a project's table or index without its extension:
// "PROJ1\SeasData\Meter05". The directory is taken without blanks at its
// ends, as the shared record and the tables hold it blank-filled.
std::string project_file(std::string_view project_dir, std::string_view name,
                         std::string_view year) {
    // Without this a blank-filled "PROJ1   " would put its three blanks in front of the backslash.
    std::string path = toolkit::STRIP('B', ' ', project_dir);
    path += '\\';
    path += name;
    path += year;
    return path;
}

}  // namespace

// Makes 40 fields: four that name the place and year, then three for each month. Their widths add
// up to 57 + 108 + 108 + 12 = 285, to which dBASE adds one byte for the deletion mark.
void MAKEMETERFILE(std::string_view project_dir, std::string_view year) {
    FieldList list;
    list.add("AWULK", 'C', 3, 0);
    list.add("Year", 'N', 4, 0);
    list.add("AName", 'C', 25, 0);
    list.add("SiteName", 'C', 25, 0);
    // Three loops and not one, so that the twelve readings stand together, then the twelve
    // differences, then the twelve modes. A single loop would give the file another field order.
    for (const std::string_view month : month_prefixes) {
        list.add(std::string(month) + "Rdng", 'N', 9, 0);
    }
    for (const std::string_view month : month_prefixes) {
        list.add(std::string(month) + "Diff", 'N', 9, 0);
    }
    for (const std::string_view month : month_prefixes) {
        list.add(std::string(month) + "Mode", 'N', 1, 0);
    }
    const std::string file = project_file(project_dir, common::METERDFNAME, year);
    list.create_table(file + ".dbf");
    create_index(file + ".ndx", meter_key, meter_key_length);
}

// Makes 50 fields: 8 that identify the record and 21 figures for each of the two places.
void MAKERECUSEFILE(std::string_view project_dir, std::string_view year) {
    FieldList list;
    list.add("PName", 'C', 20, 0);
    list.add("PWULK", 'C', 5, 0);
    list.add("AName", 'C', 25, 0);
    list.add("AWULK", 'C', 3, 0);
    list.add("Month", 'N', 2, 0);
    list.add("Year", 'N', 4, 0);
    list.add("Season", 'N', 1, 0);
    list.add("MRdng", 'N', 9, 0);
    // The letter goes in front of each figure's name, so "TOTPP" becomes "ATOTPP" and later
    // "PTOTPP".
    for (const char place : {'A', 'P'}) {
        list.add(std::string(1, place) + "TOTPP", 'N', 10, 2);
        // The one figure of a place without decimals, which is why it cannot go through the loop
        // below.
        list.add(std::string(1, place) + "TOTHR", 'N', 10, 0);
        for (const std::string_view figure : place_figures) {
            list.add(std::string(1, place) + std::string(figure), 'N', 10, 2);
        }
    }
    const std::string file = project_file(project_dir, common::RECUSEDFNAME, year);
    list.create_table(file + ".dbf");
    create_index(file + ".ndx", recuse_key, recuse_key_length);
}

// Makes 57 fields. Names such as "ABOTPCPPWT" fill the 10 characters that dBASE allows for a field
// name, so they cannot be made longer.
void MAKESEASONSFILE(std::string_view project_dir) {
    FieldList list;
    // The width counts the decimal point: 6 with 2 decimals holds values up to 999.99.
    list.add("ABOTPCPPWT", 'N', 6, 2);
    list.add("Act1Name", 'C', 25, 0);
    list.add("Act2Name", 'C', 25, 0);
    list.add("Act3Name", 'C', 25, 0);
    list.add("ADHRPPSNWT", 'N', 6, 2);
    list.add("ADPPPVHWT", 'N', 6, 2);
    list.add("AFSHPCPPWT", 'N', 6, 2);
    list.add("AHNTPCPPWT", 'N', 6, 2);
    list.add("ALAAXPVHWT", 'N', 6, 2);
    list.add("ALVAPCAXWT", 'N', 6, 2);
    list.add("ALVAPCVHWT", 'N', 6, 2);
    list.add("ALVAPPVHWT", 'N', 6, 2);
    list.add("AName", 'C', 25, 0);
    list.add("AWULK", 'C', 3, 0);
    list.add("AOVNPPSNWT", 'N', 6, 2);
    list.add("AOVPPPVHWT", 'N', 6, 2);
    list.add("AOVRPCPPWT", 'N', 6, 2);
    list.add("APCNPCPPWT", 'N', 6, 2);
    list.add("ASTSPCPPWT", 'N', 6, 2);
    list.add("ASWMPCPPWT", 'N', 6, 2);
    list.add("ATTOPCPPWT", 'N', 6, 2);
    list.add("AWNTPCPPWT", 'N', 6, 2);
    list.add("AWTSPCPPWT", 'N', 6, 2);
    list.add("DataOrigin", 'N', 2, 0);
    list.add("FromSite", 'C', 25, 0);
    list.add("MeterIncr", 'N', 1, 0);
    list.add("MeterRdng", 'N', 8, 0);
    list.add("MeterType", 'N', 1, 0);
    list.add("PBOTPCPPWT", 'N', 6, 2);
    list.add("PDHRPPSNWT", 'N', 6, 2);
    list.add("PDPCPPLAWT", 'N', 6, 2);
    list.add("PDPPPVHWT", 'N', 6, 2);
    list.add("PFSHPCPPWT", 'N', 6, 2);
    list.add("PHNTPCPPWT", 'N', 6, 2);
    list.add("PLPAXPVHWT", 'N', 6, 2);
    list.add("PLVPPCAXWT", 'N', 6, 2);
    list.add("PLVPPCVHWT", 'N', 6, 2);
    list.add("PLVPPPVHWT", 'N', 6, 2);
    list.add("POVPPPVHWT", 'N', 6, 2);
    list.add("POVRPCPPWT", 'N', 6, 2);
    list.add("PPCNPCPPWT", 'N', 6, 2);
    list.add("PName", 'C', 20, 0);
    list.add("PNights", 'N', 6, 2);
    list.add("PWULK", 'C', 5, 0);
    list.add("PSTSPCPPWT", 'N', 6, 2);
    list.add("PSWMPCPPWT", 'N', 6, 2);
    list.add("PTTOPCPPWT", 'N', 6, 2);
    list.add("PWNTPCPPWT", 'N', 6, 2);
    list.add("PWTSPCPPWT", 'N', 6, 2);
    // One digit, matching STR (SEASON, 1) in the index key.
    list.add("Season", 'N', 1, 0);
    list.add("SiteName", 'C', 25, 0);
    list.add("SrvDay", 'N', 2, 0);
    list.add("SrvMonth", 'N', 2, 0);
    list.add("SrvYear", 'N', 4, 0);
    list.add("TrfcDirs", 'N', 1, 0);
    list.add("System1", 'C', 20, 0);
    list.add("System2", 'C', 20, 0);
    // The empty year leaves the file name without a suffix.
    const std::string file = project_file(project_dir, common::SEASONDFNAME, "");
    list.create_table(file + ".dbf");
    create_index(file + ".ndx", seasons_key, seasons_key_length);
}

std::int16_t CREATEPROJINFOFILE() {
    FieldList list;
    // The widths of these five texts equal the lengths in project_texts, so selecting a project
    // cuts nothing off. They have to be changed together.
    list.add("ProjDir", 'C', 8, 0);
    list.add("ProjWULK", 'C', 5, 0);
    list.add("ProjName", 'C', 20, 0);
    list.add("DistName", 'C', 20, 0);
    list.add("DivName", 'C', 20, 0);
    for (const std::string_view month : month_prefixes) {
        // One digit is enough, as the season setup stores the values 1 to 5.
        list.add(std::string(month) + "Season", 'N', 1, 0);
    }
    list.add("StartMonth", 'N', 2, 0);
    list.add("SeasonsSet", 'L', 1, 0);
    // The name has no directory in front, unlike the tables of a project, and no index is made for
    // this table.
    return list.create_table(common::PROJINFOFNAME);
}

std::string two_digit_year(int year) {
    // In C++ the remainder takes the sign of the dividend, so 100 is added and the remainder taken
    // again: -1 gives -1, then 99. For 2005 the steps are 5, 105 and 5, which the next line turns
    // into "05".
    const int digits = (year % years_per_century + years_per_century) % years_per_century;
    return toolkit::PADRIGHT(toolkit::INT_TO_STR(digits), 2, '0');
}

}  // namespace zarn::setup
