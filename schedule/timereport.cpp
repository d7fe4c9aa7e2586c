#include "schedule/timereport.h"

#include <memory>
#include <string>

#include "common/userint3.h"
#include "common/utils.h"
#include "platform/dos_file.h"
#include "schedule/read_file.h"
#include "schedule/report.h"
#include "schedule/time_table.h"
#include "toolkit/files.h"
#include "toolkit/strings.h"

namespace zarn::schedule {

namespace {

// The message of a kept file: a box across the screen's width in yellow on
// red, over the echo's lower half, so that the whole sentence shows at once
// before it scrolls on to "Press ENTER to continue.".
constexpr std::uint16_t message_column = 1;
constexpr std::uint16_t message_row = 14;
constexpr std::uint16_t message_foreground = 14;
constexpr std::uint16_t message_background = 4;
constexpr std::uint16_t message_width = 76;

std::string not_reported_message(int records, std::string_view FNAME) {
    const bool one = records == 1;
    std::string text = toolkit::INT_TO_STR(records);
    text += one ? " record of " : " records of ";
    text += toolkit::FILE_NAME(FNAME) + "." + toolkit::FILE_EXT(FNAME);
    text += one ? " is" : " are";
    text += " not in the report, so the file is kept.  ";
    text += common::CONTINUE;
    return text;
}

}  // namespace

int TIMEREPORT(std::string_view FNAME, std::string_view PROJNAME) {
    // 350 periods: on the heap rather than the stack.
    const auto table = std::make_unique<TimeTable>();
    int code = READFILE(FNAME, *table);
    if (code != 0) return code;
    code = PRINTREPORT(*table, PROJNAME, FNAME);
    if (code != 0) return code;
    if (table->not_reported > 0) {
        echo_on_console("Keeping file " + std::string(FNAME));
        // The echo's marks are gone the moment the program ends: the user
        // learns here that the printout is not the whole file.
        common::POPMESS(message_column, message_row, message_foreground, message_background,
                        not_reported_message(table->not_reported, FNAME), message_width);
        return 0;
    }
    echo_on_console("Deleting file " + std::string(FNAME));
    return dos::erase_file(FNAME);
}

}  // namespace zarn::schedule
