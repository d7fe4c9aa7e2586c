// Brisken, the merge program: the menu shell starts it with the location of
// its shared record as the only two words of the command line,
//
//   brisken SEGMENT OFFSET
//
// and it lets the user pick the survey file pairs of the current project,
// takes the survey week's meter readings and merges the pairs into a
// load-factor analysis file, a survey time file and, on request, remark
// reports. Every way through ends with exit code 0.

#include <optional>
#include <string_view>

#include "common/userint3.h"
#include "common/utils.h"
#include "merge/file_list.h"
#include "merge/file_selection.h"
#include "merge/merge_globals.h"
#include "merge/mergefiles.h"
#include "merge/meter_readings.h"
#include "merge/meterrec.h"
#include "platform/system_hold.h"
#include "toolkit/files.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace {

namespace common = zarn::common;
namespace merge = zarn::merge;
namespace toolkit = zarn::toolkit;

// Word `number` of the command line (from 1); none past its end.
std::optional<std::string_view> word(int argc, char** argv, int number) {
    if (number >= argc) return std::nullopt;
    return std::string_view(argv[number]);
}

}  // namespace

int main(int argc, char** argv) {
    zarn::platform::hold_system_directory();
    common::INITUSERINT3();
    // The shell starts the merge program with the cursor hidden; only its
    // entry fields show it.
    toolkit::OFFCURSOR();
    merge::INITGLOBALS(word(argc, argv, 1), word(argc, argv, 2));
    bool SENDREMARKS = false;

    merge::FILELIST files;
    int count = 0;
    merge::SELECTMERGEFILES(files, count);
    if (count == 0) return 0;

    merge::METERREC meters;
    const common::FBATTRREC status = merge::colour_of(common::STATUS);
    do {
        merge::GETMETERREADINGS(meters, SENDREMARKS, toolkit::FILE_NAME(files[0]));
        toolkit::clear_row(25, status.FG, status.BG);
    } while (!common::YES(5, 25, "Is this correct"));

    merge::MERGEFILES(files, count, meters, SENDREMARKS);
    return 0;
}
