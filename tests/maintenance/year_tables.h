#pragma once
// Year tables for the tests of the backup and the restore: Setup's own
// seasons, meter and recreation-use tables with their indexes, each given a
// few records, so that every file of a year backup has bytes of its own.

#include <string>

namespace zarn::testing {

// The tables of `year` (and the seasons table) in the project directory
// `project` ("PROJ1") of the current directory; `mark` makes their records
// differ from another set's.
void make_year_tables(const std::string& project, const std::string& year, char mark);

}  // namespace zarn::testing
