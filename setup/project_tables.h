#pragma once
// The tables Setup creates, each with its index file: the project table
// "ProjInfo.dbf" in the system directory, and a project's seasons table and a
// year's meter and recreation-use tables in its "SeasData" directory. Every
// failure is shown through REPORTTABRIXERROR and the creator goes on with its
// next step; an existing file of the same name is replaced.

#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::setup {

// `project_dir` is the project directory relative to the system directory
// ("PROJ1"), `year` the two-digit, zero-filled year ("05").
void MAKEMETERFILE(std::string_view project_dir, std::string_view year);
void MAKERECUSEFILE(std::string_view project_dir, std::string_view year);
void MAKESEASONSFILE(std::string_view project_dir);
// The empty project table; its result code (0 or the first failure).
std::int16_t CREATEPROJINFOFILE();

// The two-digit, zero-filled year of a file name: 5 and 2005 give "05".
std::string two_digit_year(int year);

}  // namespace zarn::setup
