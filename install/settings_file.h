#pragma once
// "Zarn.ini" as the install step writes it: the drives, the printer and the
// password hashes of a new installation, each key with a comment that says
// what it is for.

#include <filesystem>
#include <string>
#include <string_view>

namespace zarn::install {

// The settings file for the installation in `home`, given the text of the
// one it has (empty when it has none). An empty or blank file gets the whole
// new file; any other keeps every line it has, the user's values among them,
// and gains each key of a new installation that it lacks, with its comment,
// at its end. `problem` says what could not be made (a password hash); the
// key is then left out, for the next run to add.
std::string settings_text(std::string_view existing, const std::filesystem::path& home,
                          std::string& problem);

}  // namespace zarn::install
