#pragma once
// "MenuHelp.txt" in the system directory: one help line for each item of the
// shell's menus. A line (ended by CR LF, taken up to 255 characters) is
//   <menu> <item> <text>
// words separated by any number of blanks: the menu and item numbers are
// decimal (a word that is no number counts as 0), the text runs from its
// first character to the end of the line, inner and trailing blanks
// included. Lines whose numbers lie outside 1 to 7 are skipped; a later line
// for the same item replaces an earlier one.

#include <string>
#include <string_view>

namespace zarn::shell {

inline constexpr std::string_view MENUHELPFNAME = "MenuHelp.txt";

// What one line of the file says: the menu and item it names and the entry
// it gives them, always 80 characters (a blank, then the text cut or
// blank-filled to 79).
struct HelpLine {
    int menu = 0;
    int item = 0;
    std::string entry;
};
HelpLine parse_help_line(std::string_view line);

// Fills MENUHELP of the shell's record: every entry 80 blanks, then the
// lines of the file. A file that is missing or cannot be opened leaves them
// blank; a read error ends the program with the run-time error report.
void READHELPTEXT();

}  // namespace zarn::shell
