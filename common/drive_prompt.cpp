/*
 * Asks for a drive by one letter: GETDRIVE runs the checking loop of ask_drive_letter, which reads
 * through read_drive_entry, and that holds a TypingOver so the shared RTTT settings are changed
 * only during the read.
 */
#include "common/drive_prompt.h"

#include "platform/presenter.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::common {

TypingOver::TypingOver() : insert_(toolkit::RTTT.INSERT), begin_at_start_(toolkit::RTTT.BEGCURSOR) {
    toolkit::RTTT.INSERT = false;
    toolkit::RTTT.BEGCURSOR = true;
}

TypingOver::~TypingOver() {
    toolkit::RTTT.INSERT = insert_;
    toolkit::RTTT.BEGCURSOR = begin_at_start_;
}

std::string read_drive_entry(int column, int row, std::string_view prompt, int style,
                             std::string_view offered, bool upper) {
    // Needs its name: an unnamed temporary would restore the settings before the field is read.
    const TypingOver typing_over;
    return upper ? toolkit::READ_STRING_UPPER(column, row, 1, prompt, style, offered)
                 : toolkit::READ_STRING(column, row, 1, prompt, style, offered);
}

bool ask_drive_letter(int column, int row, char& drive) {
    std::string entry = " ";
    for (;;) {
        entry = read_drive_entry(column, row, "Drive: ", toolkit::frame::single, entry, false);
        // Tested before the entry, so Esc leaves drive untouched even when the field holds a valid
        // letter.
        if (toolkit::R_CHAR == platform::key::escape) return false;
        const std::string letter = toolkit::UPPER(toolkit::FIRST(1, entry));
        // A blank entry comes back empty, and front() needs a character.
        if (!letter.empty() && letter.front() >= 'A' && letter.front() <= 'F') {
            drive = letter.front();
            return true;
        }
    }
}

bool GETDRIVE(char& DRIVE) { return ask_drive_letter(20, 13, DRIVE); }

bool FLOPPYDRIVE(char DRIVE) {
    const char letter = toolkit::UPPER(std::string(1, DRIVE)).front();
    return letter == 'A' || letter == 'B';
}

}  // namespace zarn::common
