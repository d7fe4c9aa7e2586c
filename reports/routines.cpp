/*
 * Finds a routine's function by its name in a fixed table, comparing names exactly, so that upper
 * and lower case differ.
 */
#include "reports/routines.h"

#include <array>
#include <utility>

#include "reports/gfattr.h"

namespace zarn::reports {

namespace {

constexpr std::array<std::pair<std::string_view, Routine>, 1> routines{{
    {"GFATTR", &GFATTR},
}};

}  // namespace

Routine find_routine(std::string_view name) {
    for (const auto& [routine_name, routine] : routines) {
        if (routine_name == name) return routine;
    }
    return nullptr;
}

}  // namespace zarn::reports
