#pragma once
// "Printers.dbf" of a new system directory, made from the readable printer
// definitions of the data folder's "Printers.txt", one a line:
//
//   name | compressed print on | compressed print off
//
// each control string as decimal byte values separated by blanks.

#include <filesystem>
#include <ostream>
#include <string_view>

namespace zarn::install {

inline constexpr std::string_view printer_source = "Printers.txt";

// Gives `system_dir` a "Printers.dbf" when it has none, or an empty one (what
// a full disk left), from `data`'s Printers.txt; an installation's own table
// is kept. The table is written whole under a temporary name and put in
// place, so that a failure leaves no half-made table. False, with the problem
// said on `errors`, when the source is not readable, holds a line that is no
// definition, or the table cannot be made.
bool make_printer_table(const std::filesystem::path& data, const std::filesystem::path& system_dir,
                        std::ostream& errors);

}  // namespace zarn::install
