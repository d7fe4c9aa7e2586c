/*
 * Creates the project's seasons, meter and recreation-use tables through Setup, then reopens them
 * one at a time through the engine to append records of digits. The tables must exist before the
 * appends, which take the record length from each table itself.
 */
#include "tests/maintenance/year_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "setup/project_tables.h"

namespace zarn::testing {

namespace {

// Appends `count` records to the table, each of digits of its own after the
// deletion mark's blank.
void append_records(const std::string& path, char mark, int count) {
    engine::DFILE table;
    ASSERT_EQ(engine::TB_OPENDBF(path, engine::TBLSINGLE, table), 0) << path;
    std::uint16_t length = 0;
    std::uint8_t day = 0, month = 0, year = 0;
    std::int16_t count_of_fields = 0;
    engine::FIELDS fields{};
    ASSERT_EQ(engine::TB_GETINFO(table, length, day, month, year, count_of_fields, fields), 0);
    for (int number = 0; number < count; ++number) {
        std::vector<std::uint8_t> record(length, ' ');
        for (std::size_t at = 1; at < record.size(); ++at) {
            // With mark '1' (49), record 0 holds "012..." from byte 1; with mark '2' it holds
            // "123...". Marks ten apart would give the same bytes.
            record[at] = static_cast<std::uint8_t>('0' + (mark + number + at) % 10);
        }
        ASSERT_EQ(engine::TB_PUTREC(table, engine::DBAPPEND, record), 0);
    }
    ASSERT_EQ(engine::TB_CLOSEDBF(table), 0);
}

}  // namespace

void make_year_tables(const std::string& project, const std::string& year, char mark) {
    setup::MAKESEASONSFILE(project);
    setup::MAKEMETERFILE(project, year);
    setup::MAKERECUSEFILE(project, year);
    const std::string seasonal = project + "\\SeasData\\";
    // A failed ASSERT leaves only append_records, so the remaining tables are still filled.
    append_records(seasonal + "Seasons.dbf", mark, 2);
    append_records(seasonal + "Meter" + year + ".dbf", mark, 3);
    append_records(seasonal + "RecUse" + year + ".dbf", mark, 4);
}

}  // namespace zarn::testing
