// Kestrane, the checker of OKU 4835 survey files: the menu shell starts it
// with the survey file picked in the project's input directory and the
// location of its shared record, which Kestrane does not use,
//
//   kestrane SURVEYFILE [SEGMENT OFFSET]
//
// It reports every finding on the screen, and as asked on the printer and
// in a report file; a file without errors is renamed to its ".edt" name,
// which releases it to the converter.

#include <string>
#include <vector>

#include "checker/main_block.h"
#include "platform/system_hold.h"

int main(int argc, char** argv) {
    zarn::platform::hold_system_directory();
    return zarn::checker::run_kestrane(std::vector<std::string>(argv + 1, argv + argc));
}
