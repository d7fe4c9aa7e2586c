#pragma once
// What the year backup and the restore share: their two prompts, the six
// files of a year backup diskette, and the answer to a year without tables.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarn::maintenance {

// The drive and the year as typed at the two prompts.
struct YearEntry {
    std::string drive;  // at most one character, upper-cased, not validated
    std::string year;   // at most two characters
};

// The prompts both operations start with: "Disk in drive: ", then
// `year_prompt` over it (column 20, row 12, two characters), in the STATIC
// colours. None after Esc at either.
std::optional<YearEntry> ask_drive_and_year(std::string_view year_prompt);

// The three tables of a year backup diskette, in the order they are copied:
// the seasons table, the year's meter table and its recreation-use table, by
// their names without extension ("Seasons", "Meter26", "RecUse26"). Each
// table is the name + ".dbf" and goes with its index, the name + ".ndx".
inline constexpr std::size_t year_table_count = 3;
std::array<std::string, year_table_count> year_tables(std::string_view year);
std::string table_file(std::string_view table);
std::string index_file(std::string_view table);

// "Files for year " + the year + " were not found.  Press ENTER to
// continue.  ", in the ERROR colours.
void show_year_not_found(std::string_view year);

}  // namespace zarn::maintenance
