// Setup, the set-up program: the menu shell starts it for one operation with
// the choice digit and the location of the shell's shared record,
//
//   setup CHOICE SEGMENT OFFSET
//
// and it runs that one operation on the record in place, clears the screen
// and ends. Every way through ends with exit code 0; a command line that
// gives no operation, or a record that fails the binding test, is told by
// beeps alone.

#include <cstdint>

#include "common/program_entry.h"
#include "setup/operations.h"
#include "setup/project_setup.h"

namespace {

namespace common = zarn::common;
namespace setup = zarn::setup;

// Choices 1 to 5 name the operations; "0" names none.
constexpr std::int16_t last_choice = 5;
constexpr common::Operation operations[] = {setup::SETUPPROJECT, setup::SETUPSEASONS,
                                            setup::SETUPPRINTERS, setup::SETUPCOLORS,
                                            setup::RESETMETER};

}  // namespace

int main(int argc, char** argv) {
    return common::run_chosen_operation(argc, argv, last_choice, operations);
}
