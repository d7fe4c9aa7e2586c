// Haldrun, the survey schedule report: the menu shell starts it with the
// location of its shared record,
//
//   haldrun SEGMENT OFFSET
//
// and it lets the user pick a survey time file (".TME") of the current
// project's input directory, shows its records as it reads them, prints the
// survey schedule report and erases the file. A record that fails the
// binding test, or no file picked, ends it at once without output. A file
// error ends it with the run-time error report and the error's number as
// exit code; every other way ends with exit code 0.

#include <optional>
#include <string>
#include <string_view>

#include "common/globals.h"
#include "common/select_file.h"
#include "common/shared_record.h"
#include "common/userint3.h"
#include "platform/runtime_error.h"
#include "platform/system_hold.h"
#include "schedule/timereport.h"

namespace {

namespace common = zarn::common;
namespace schedule = zarn::schedule;

// Word `number` of the command line (from 1); none past its end.
std::optional<std::string_view> word(int argc, char** argv, int number) {
    if (number >= argc) return std::nullopt;
    return std::string_view(argv[number]);
}

// Binds the shell's record from the two location words into
// common::GLOBALS; false when the binding test fails.
bool INIT(int argc, char** argv) {
    std::optional<common::GLOBALSREC> record;
    if (common::bind_shared_record(word(argc, argv, 1), word(argc, argv, 2), record) !=
        common::BindResult::bound) {
        return false;
    }
    common::GLOBALS = record;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zarn::platform::hold_system_directory();
    common::INITUSERINT3();
    if (!INIT(argc, argv)) return 0;
    const std::string FNAME = common::SELECTFILE("*.TME");
    if (FNAME.empty() || FNAME == common::SELECTFILE_ESCAPED) return 0;
    const int code = schedule::TIMEREPORT(FNAME, common::GLOBALS->CRNTPROJ().PROJNAME);
    if (code != 0) zarn::platform::runtime_error_end(code);
    return 0;
}
