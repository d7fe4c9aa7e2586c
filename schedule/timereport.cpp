#include "schedule/timereport.h"

#include <memory>
#include <string>

#include "platform/dos_file.h"
#include "schedule/read_file.h"
#include "schedule/report.h"
#include "schedule/time_table.h"

namespace zarn::schedule {

int TIMEREPORT(std::string_view FNAME, std::string_view PROJNAME) {
    // 350 periods: on the heap rather than the stack.
    const auto table = std::make_unique<TimeTable>();
    int code = READFILE(FNAME, *table);
    if (code != 0) return code;
    code = PRINTREPORT(*table, PROJNAME, FNAME);
    if (code != 0) return code;
    if (table->not_reported > 0) {
        echo_on_console("Keeping file " + std::string(FNAME));
        return 0;
    }
    echo_on_console("Deleting file " + std::string(FNAME));
    return dos::erase_file(FNAME);
}

}  // namespace zarn::schedule
