#pragma once
// Tollamy's operations called in the test's own process, on the headless
// presenter: a temporary installation with a current project PROJ1, its
// input and seasonal-data directories, a shared record of distinct colours
// bound as common::GLOBALS, and the backup password BRAMTOK.
//
// The year tables are Setup's own (MAKESEASONSFILE, MAKEMETERFILE,
// MAKERECUSEFILE) with a few records each, so that every file of a year
// backup has bytes of its own.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "tests/maintenance/scrolling_screen.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

inline constexpr const char* seasonal_dir = "ZARN/PROJ1/SeasData";
inline constexpr const char* input_dir = "ZARN/PROJ1/InpData";

// The six files of a year backup of 26, in copy order, as DOS shows them.
inline constexpr const char* year_26_files[] = {"SEASONS.DBF", "SEASONS.NDX",  "METER26.DBF",
                                                "METER26.NDX", "RECUSE26.DBF", "RECUSE26.NDX"};

// The files of a host folder by upper-case name, with their bytes.
using Files = std::map<std::string, std::string>;

// The colours of the record: a pair of its own for each role.
inline constexpr common::FBATTRREC static_colours{14, 1};
inline constexpr common::FBATTRREC alert_colours{15, 4};
inline constexpr common::FBATTRREC error_colours{12, 0};
inline constexpr common::FBATTRREC frame_colours{11, 3};
inline constexpr common::FBATTRREC background_colours{7, 1};

class MaintenanceTest : public ::testing::Test {
protected:
    MaintenanceTest();
    ~MaintenanceTest() override;

    // The seasons table and the tables of `year`, each with its index and
    // a few records, in PROJ1's "SeasData"; `mark` makes their records
    // differ from another set's.
    void make_year_tables(const std::string& year, char mark = '1') const;

    // Every file of a folder below the temporary root ("A", seasonal_dir).
    Files files_in(std::string_view folder) const;
    // Makes the folder hold exactly these files, under these names.
    void rewrite_folder(std::string_view folder, const Files& files) const;
    // The files of `all` whose names are listed.
    static Files only(const Files& all, std::initializer_list<const char*> names);

    // Runs `operation` with the keys of `script`: what it added to the
    // transcript, then every step of the messages it scrolled
    // (scrolling_screen.h).
    template <typename Operation>
    std::string run(std::string_view script, Operation operation) {
        ScrollingScreen screen(system_, script);
        const std::size_t earlier = screen.transcript().size();
        operation();
        return screen.transcript().substr(earlier) + screen.scrolled();
    }

    TempSystem system_;
    common::OwnedGlobals record_;

private:
    ScopedVariable clock_{"ZARN_CLOCK", "2026-05-04 10:30:00"};
    ScopedVariable hash_;
};

bool contains(const std::string& text, std::string_view what);

// "There was an error during file copy.  DOS error #" + code + ".  Press
// ENTER to continue.  ", scrolled through its field of 40.
bool shows_copy_error(const std::string& shown, int code);

// For each of year_26_files, the number of the read or write call (from 1)
// that moves its first block when the six are copied in order.
std::vector<int> first_block_calls(const Files& year_files);

// Files compared by their names and bytes; a failure shows the names and
// sizes, not the tables' bytes.
::testing::AssertionResult same_files(const Files& actual, const Files& expected);

}  // namespace zarn::testing
