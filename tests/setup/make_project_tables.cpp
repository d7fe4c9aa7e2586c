// make_project_tables: creates, in the system directory (ZARN_SYSTEM_DIR),
// the project table and, in PROJ1\SeasData (which must exist), the seasons
// table and the meter and recreation-use tables of a year, for the
// interoperation script that reads them back.
//
//   make_project_tables YEAR
//
// A failed creation shows its message box; run with ZARN_SCREEN=headless and
// no key script, the wait for a key ends the program with a non-zero exit
// code instead of leaving it waiting.
//
// Exit status: 0 done; 2 a command line that is not understood.

#include <charconv>
#include <cstdio>
#include <string_view>

#include "setup/project_tables.h"

namespace {

constexpr int exit_usage = 2;
constexpr const char* project_dir = "PROJ1";

}  // namespace

int main(int argc, char** argv) {
    int year = 0;
    const std::string_view word = argc == 2 ? argv[1] : "";
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), year);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
        std::fputs("usage: make_project_tables YEAR\n", stderr);
        return exit_usage;
    }
    namespace setup = zarn::setup;
    setup::CREATEPROJINFOFILE();
    setup::MAKESEASONSFILE(project_dir);
    setup::MAKEMETERFILE(project_dir, setup::two_digit_year(year));
    setup::MAKERECUSEFILE(project_dir, setup::two_digit_year(year));
    return 0;
}
