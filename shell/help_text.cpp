/*
 * Turns the lines of a text file into the help entries that the menu hook shows on row 25.
 * READHELPTEXT blanks the table in the shared record, reads the file in one piece and hands each
 * line to parse_help_line, which splits it into two numbers and a text. Only entries whose numbers
 * fit the table are stored.
 */
#include "shell/help_text.h"

#include <cstddef>
#include <string>

#include "common/utils.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/runtime_error.h"
#include "shell/shell_state.h"
#include "toolkit/strings.h"

namespace zarn::shell {

namespace {

constexpr std::size_t longest_line = 255;
constexpr int help_text_width = 79;

// The start of the word after position `at`: the first non-blank from there.
std::size_t skip_blanks(std::string_view line, std::size_t at) {
    // With nothing but blanks left, the result is the line's size and not npos: substr accepts a
    // start equal to the size but throws for one beyond it.
    const std::size_t found = line.find_first_not_of(' ', at);
    return found == std::string_view::npos ? line.size() : found;
}

std::size_t end_of_word(std::string_view line, std::size_t at) {
    const std::size_t found = line.find(' ', at);
    return found == std::string_view::npos ? line.size() : found;
}

bool in_range(int number, int largest) { return number >= 1 && number <= largest; }

// The whole file's bytes. A read error ends the program.
std::string read_whole(dos::DosFile& file) {
    std::string contents;
    if (const int result = dos::read_rest(file, contents); result != dos::code::success) {
        platform::runtime_error_end(result);
    }
    return contents;
}

}  // namespace

// In "2 3 Edit" the five offsets are 0, 1, 2, 3 and 4, so menu is 2, item is 3 and the entry is a
// blank, "Edit" and 75 blanks.
HelpLine parse_help_line(std::string_view line) {
    line = line.substr(0, longest_line);
    const std::size_t menu_start = skip_blanks(line, 0);
    const std::size_t menu_end = end_of_word(line, menu_start);
    const std::size_t item_start = skip_blanks(line, menu_end);
    const std::size_t item_end = end_of_word(line, item_start);
    const std::size_t text_start = skip_blanks(line, item_end);

    HelpLine parsed;
    parsed.menu = toolkit::STR_TO_INT(line.substr(menu_start, menu_end - menu_start));
    parsed.item = toolkit::STR_TO_INT(line.substr(item_start, item_end - item_start));
    parsed.entry = " " + toolkit::PADLEFT(line.substr(text_start), help_text_width);
    return parsed;
}

void READHELPTEXT() {
    common::GLOBALSREC record = GLOBALS();
    // Blanking comes before the open, so the early return below still leaves every entry filled.
    for (int menu = 1; menu <= common::NUMMENUS; ++menu) {
        for (int item = 1; item <= common::MAXMENUCHOICES; ++item) {
            record.set_MENUHELP(menu, item, common::PAD80(""));
        }
    }
    dos::DosFile file;
    if (dos::open_file(MENUHELPFNAME, dos::OpenMode::read, file) != dos::code::success) return;
    const std::string contents = read_whole(file);
    file.close();

    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        // A last line without a line feed runs to the end of the contents; start then becomes size
        // + 1, which ends the loop.
        if (end == std::string::npos) end = contents.size();
        std::string_view line(contents.data() + start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        start = end + 1;

        const HelpLine parsed = parse_help_line(line);
        // Keeps a stray line, such as an empty one, from being stored outside the table.
        if (in_range(parsed.menu, common::NUMMENUS) &&
            in_range(parsed.item, common::MAXMENUCHOICES)) {
            record.set_MENUHELP(parsed.menu, parsed.item, parsed.entry);
        }
    }
}

}  // namespace zarn::shell
