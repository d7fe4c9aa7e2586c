#include "common/drive_prompt.h"

#include "platform/presenter.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::common {

std::string read_drive_entry(int column, int row, std::string_view prompt, int style,
                             std::string_view offered, bool upper) {
    // Overwrite from the field's start: in insert mode a field of one
    // character that already holds a letter takes no other.
    const toolkit::ReadSettings kept = toolkit::RTTT;
    toolkit::RTTT.INSERT = false;
    toolkit::RTTT.BEGCURSOR = true;
    const std::string entry =
        upper ? toolkit::READ_STRING_UPPER(column, row, 1, prompt, style, offered)
              : toolkit::READ_STRING(column, row, 1, prompt, style, offered);
    toolkit::RTTT.INSERT = kept.INSERT;
    toolkit::RTTT.BEGCURSOR = kept.BEGCURSOR;
    return entry;
}

bool ask_drive_letter(int column, int row, char& drive) {
    std::string entry = " ";
    for (;;) {
        entry = read_drive_entry(column, row, "Drive: ", toolkit::frame::single, entry, false);
        if (toolkit::R_CHAR == platform::key::escape) return false;
        const std::string letter = toolkit::UPPER(toolkit::FIRST(1, entry));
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
