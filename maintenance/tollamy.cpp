// Tollamy, the file-maintenance program: the menu shell starts it for one
// operation with the choice digit and the location of the shell's shared
// record,
//
//   tollamy CHOICE SEGMENT OFFSET
//
// and it runs that one operation, clears the screen and ends. Every way
// through ends with exit code 0; a command line that gives no operation, or
// a record that fails the binding test, is told by beeps alone.

#include <cstdint>

#include "common/program_entry.h"
#include "maintenance/filemav.h"
#include "maintenance/operations.h"

namespace {

namespace common = zarn::common;
namespace maintenance = zarn::maintenance;

// Digits 1 to 9 are taken; 6 to 9 name no operation and beep.
constexpr std::int16_t last_choice = 9;
constexpr common::Operation operations[] = {maintenance::COPYFILES, maintenance::BACKUPSEASONAL,
                                            maintenance::RESTORESEASONAL, maintenance::FORMAT,
                                            maintenance::MAKEPLIMDISK};

}  // namespace

int main(int argc, char** argv) {
    return common::run_chosen_operation(argc, argv, last_choice, operations);
}
