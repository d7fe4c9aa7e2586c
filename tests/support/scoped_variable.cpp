/*
 * Saves a variable's value, changes it, and restores it on destruction.
 */
#include "tests/support/scoped_variable.h"

#include <stdlib.h>

namespace zarn::testing {

ScopedVariable::ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before apply(), since setenv may invalidate getenv's pointer. An unset variable stays
    // nullopt, distinct from an empty one.
    if (const char* old = ::getenv(name)) previous_ = old;
    apply(value);
}

ScopedVariable::~ScopedVariable() { apply(previous_); }

void ScopedVariable::apply(const std::optional<std::string>& value) const {
    if (value) {
        ::setenv(name_, value->c_str(), 1);
    } else {
        ::unsetenv(name_);
    }
}

}  // namespace zarn::testing
