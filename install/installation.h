#pragma once
// Preparing the host folders of an installation:
//
//   zarn-install HOME [--data DIR] [PROGRAM...]
//
// HOME/ZARN becomes the system directory (C:\ZARN), HOME/A and HOME/B the
// diskette drives, HOME/LPT1.TXT the printer. The system directory gets a
// Zarn.ini naming them, readable by its owner only, since it holds password
// hashes; each file of DIR that it lacks, or holds empty, is copied in, except
// Printers.txt, the readable source of its "Printers.dbf"; each PROGRAM is
// copied in under its own name, replacing the copy a former run made.
// Running it again keeps the settings and files the installation has, and
// mends what a failed run left: an empty file, a Zarn.ini without a key.
// Every file is written whole under a temporary name and put in place, so a
// failure leaves the old file as it was; each failure is reported by the
// file's name.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::install {

inline constexpr std::string_view usage =
    "usage: zarn-install HOME [--data DIR] [PROGRAM...]\n"
    "\n"
    "Prepares the installation in HOME: the system directory HOME/ZARN with\n"
    "its settings file Zarn.ini, the files of the data folder DIR and a copy\n"
    "of each PROGRAM; HOME/A and HOME/B, the diskette drives. Running it\n"
    "again keeps the installation's settings and files and mends what a\n"
    "failed run left.\n";

struct Options {
    std::filesystem::path home;
    std::filesystem::path data;
    std::vector<std::filesystem::path> programs;
};

enum class Command { install, help, error };

// The command the words ask for (the program's name left out); for an
// error, `problem` says what is wrong with them.
Command parse_command_line(const std::vector<std::string>& words, Options& options,
                           std::string& problem);

// True when what the options name can be installed: the data folder is a
// folder, each program a regular file. Checked before anything is made.
bool sources_exist(const Options& options, std::ostream& errors);

// Prepares the installation. Every failure is said on `errors` with the name
// of its file, and the other files are still made; true when all went well.
bool install(const Options& options, std::ostream& errors);

}  // namespace zarn::install
