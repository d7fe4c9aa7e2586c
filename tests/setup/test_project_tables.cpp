// The tables Setup creates and their index files, byte for byte, and how a
// creator reports a failure and goes on.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "setup/project_tables.h"
#include "tests/setup/table_layout.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"

namespace zarn::setup {
namespace {

using testing::FieldLayout;
using testing::TableLayout;
using zarn::testing::count_of;

// Enough keys for every message box a failing creator can show; a test that
// expects none checks that the transcript stayed empty.
constexpr const char* dismiss_keys = "<Enter><Enter><Enter><Enter>";

unsigned word_at(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) + 256u * static_cast<unsigned char>(bytes[at + 1]);
}

class ProjectTables : public ::testing::Test {
protected:
    ProjectTables() { system_.make_directory("ZARN/PROJ1/SeasData"); }

    // The names of the host files of PROJ1's seasonal-data directory.
    std::set<std::string> seasonal_files() const {
        std::set<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(system_.host("ZARN/PROJ1/SeasData"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    zarn::testing::TempSystem system_;
};

TEST_F(ProjectTables, EachTableHoldsItsFieldListAndNoRecord) {
    struct Case {
        const char* table;  // below the temporary folder
        std::function<void()> create;
        std::vector<FieldLayout> fields;
        int header_length;
        int record_length;
    };
    const std::vector<Case> cases = {
        {"ZARN/ProjInfo.dbf", [] { EXPECT_EQ(CREATEPROJINFOFILE(), 0); },
         testing::projinfo_fields(), 641, 89},
        {"ZARN/PROJ1/SeasData/Seasons.dbf", [] { MAKESEASONSFILE("PROJ1"); },
         testing::seasons_fields(), 1857, 463},
        {"ZARN/PROJ1/SeasData/Meter26.dbf", [] { MAKEMETERFILE("PROJ1", "26"); },
         testing::meter_fields(), 1313, 286},
        {"ZARN/PROJ1/SeasData/RecUse26.dbf", [] { MAKERECUSEFILE("PROJ1", "26"); },
         testing::recuse_fields(), 1633, 490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A file already there is replaced.
        system_.write_file(c.table, "not a table");
        zarn::testing::HeadlessScreen screen(system_, dismiss_keys);
        c.create();
        EXPECT_EQ(screen.transcript(), "") << "a message box was shown";

        const std::string bytes = system_.read_file(c.table);
        const TableLayout layout = testing::read_layout(bytes);
        EXPECT_EQ(layout.format, 0x03);
        EXPECT_EQ(layout.record_count, 0);
        EXPECT_EQ(layout.header_length, c.header_length);
        EXPECT_EQ(layout.record_length, c.record_length);
        ASSERT_EQ(layout.fields.size(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(layout.fields[i], c.fields[i])
                << "field " << i + 1 << ", " << c.fields[i].name;
        }
        const FieldLayout& last = c.fields.back();
        EXPECT_EQ(last.offset + last.width, c.record_length);

        // Names NUL-padded in their 11 bytes; the descriptors' end mark, then
        // a new table's five end-of-file bytes right after the header.
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            std::string name = c.fields[i].name;
            name.resize(11, '\0');
            EXPECT_EQ(bytes.substr(32 + 32 * i, 11), name) << "field " << i + 1;
        }
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.header_length) + 5);
        EXPECT_EQ(bytes[c.header_length - 1], '\x0D');
        EXPECT_EQ(bytes.substr(c.header_length), std::string(5, '\x1A'));
    }
}

TEST_F(ProjectTables, EachIndexIsEmptyUniqueWithItsKeyAndKeyLength) {
    struct Case {
        const char* index;
        std::function<void()> create;
        std::string expression;
        unsigned key_length;
        unsigned entry_length;
        unsigned per_block;
    };
    const std::vector<Case> cases = {
        {"ZARN/PROJ1/SeasData/Seasons.ndx", [] { MAKESEASONSFILE("PROJ1"); },
         "STR (SEASON, 1) + UPPER (AWULK) + UPPER (SITENAME)", 29, 39, 12},
        // The key lengths of the meter and recreation-use indexes are not
        // those of their expressions' values (28 and 5).
        {"ZARN/PROJ1/SeasData/Meter91.ndx", [] { MAKEMETERFILE("PROJ1", "91"); },
         "UPPER (AWULK) + UPPER (SITENAME)", 32, 42, 12},
        {"ZARN/PROJ1/SeasData/RecUse91.ndx", [] { MAKERECUSEFILE("PROJ1", "91"); },
         "AWULK + STR (MONTH, 2)", 9, 19, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        zarn::testing::HeadlessScreen screen(system_, dismiss_keys);
        c.create();
        EXPECT_EQ(screen.transcript(), "") << "a message box was shown";

        const std::string bytes = system_.read_file(c.index);
        ASSERT_EQ(bytes.size(), 1024u);
        EXPECT_EQ(word_at(bytes, 0), 1u);  // the root block
        EXPECT_EQ(word_at(bytes, 4), 2u);  // blocks in the file
        EXPECT_EQ(word_at(bytes, 12), c.key_length);
        EXPECT_EQ(word_at(bytes, 14), c.per_block);
        EXPECT_EQ(word_at(bytes, 16), 0u);  // a character key
        EXPECT_EQ(word_at(bytes, 18), c.entry_length);
        EXPECT_EQ(bytes[23], '\x01');  // unique
        std::string expression = c.expression;
        expression.resize(100, '\0');
        EXPECT_EQ(bytes.substr(24, 100), expression);
    }
}

TEST_F(ProjectTables, YearsAreTwoZeroFilledDigits) {
    const struct {
        int year;
        const char* digits;
    } cases[] = {{2005, "05"}, {1991, "91"}, {2000, "00"}, {2010, "10"}, {5, "05"},
                 {0, "00"},    {2026, "26"}, {1999, "99"}, {10005, "05"}};
    for (const auto& c : cases) {
        EXPECT_EQ(two_digit_year(c.year), c.digits) << "year " << c.year;
    }
}

TEST_F(ProjectTables, AYearsFilesAreNamedWithItsTwoDigits) {
    zarn::testing::HeadlessScreen screen(system_, dismiss_keys);
    // The directory as the shared record and the tables hold it, blank-filled.
    MAKEMETERFILE("PROJ1   ", two_digit_year(2005));
    MAKERECUSEFILE("PROJ1   ", two_digit_year(2005));
    MAKESEASONSFILE("PROJ1   ");
    EXPECT_EQ(screen.transcript(), "");
    EXPECT_EQ(seasonal_files(),
              (std::set<std::string>{"Meter05.dbf", "Meter05.ndx", "RecUse05.dbf", "RecUse05.ndx",
                                     "Seasons.dbf", "Seasons.ndx"}));
}

TEST_F(ProjectTables, AFailureIsReportedAndTheCreatorGoesOn) {
    zarn::testing::HeadlessScreen screen(system_, dismiss_keys);
    // What the transcript gained since the last look.
    std::size_t seen = 0;
    const auto shown_since = [&] {
        const std::string transcript = screen.transcript();
        const std::string added = transcript.substr(seen);
        seen = transcript.size();
        return added;
    };

    // No such project directory: the table and then its index fail.
    MAKEMETERFILE("NOPROJ", "05");
    EXPECT_EQ(count_of(shown_since(), "Path not found"), 2);

    // A directory where the table would go: the table fails, the index is
    // still made.
    system_.make_directory("ZARN/PROJ1/SeasData/RecUse05.dbf");
    MAKERECUSEFILE("PROJ1", "05");
    EXPECT_EQ(count_of(shown_since(), "Access denied"), 1);
    EXPECT_EQ(system_.read_file("ZARN/PROJ1/SeasData/RecUse05.ndx").size(), 1024u);

    // The project table's failure is also returned to the caller.
    system_.make_directory("ZARN/ProjInfo.dbf");
    EXPECT_EQ(CREATEPROJINFOFILE(), 5);
    EXPECT_EQ(count_of(shown_since(), "Access denied"), 1);
}

}  // namespace
}  // namespace zarn::setup
