/*
 * Asks for the drive and the year of a year diskette, builds the names of its files and tells the
 * user when a year has none. The names from year_tables carry no path and no extension: table_file
 * and index_file add the extension, and the directory is left to the caller.
 */
#include "maintenance/year_files.h"

#include "common/utils.h"
#include "maintenance/disk_prompts.h"
#include "platform/presenter.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"

namespace zarn::maintenance {

std::optional<YearEntry> ask_drive_and_year(std::string_view year_prompt) {
    set_prompt_colours();
    std::optional<std::string> drive = ask_disk_drive();
    if (!drive) return std::nullopt;
    std::string year = toolkit::READ_STRING(20, 12, 2, year_prompt, toolkit::frame::none, "");
    // The returned string does not tell how the entry ended, so the key left in R_CHAR decides;
    // after Esc the drive is dropped too.
    if (toolkit::R_CHAR == platform::key::escape) return std::nullopt;
    return YearEntry{std::move(*drive), std::move(year)};
}

std::array<std::string, year_table_count> year_tables(std::string_view year) {
    return {std::string(common::SEASONFNAME), std::string(common::METERFNAME) + std::string(year),
            std::string(common::RECUSEFNAME) + std::string(year)};
}

std::string table_file(std::string_view table) { return std::string(table) + ".dbf"; }

std::string index_file(std::string_view table) { return std::string(table) + ".ndx"; }

void show_year_not_found(std::string_view year) {
    show_message(common::ERROR,
                 "Files for year " + std::string(year) + " were not found.  " +
                     std::string(common::CONTINUE),
                 40);
}

}  // namespace zarn::maintenance
