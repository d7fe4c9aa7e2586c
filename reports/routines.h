#pragma once
// The routines the report programs' run time finds by name.

#include <string_view>

#include "reports/arguments.h"

namespace zarn::reports {

// A routine called by name: it takes its arguments from the caller's
// argument service and returns nothing.
using Routine = void (*)(ArgumentSource& arguments);

// The routine of that name ("GFATTR"), or nullptr for a name not known.
Routine find_routine(std::string_view name);

}  // namespace zarn::reports
