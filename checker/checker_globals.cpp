/*
 * Holds the checker's one state record and resets it by assigning a default-built one over it.
 */
#include "checker/checker_globals.h"

namespace zarn::checker {

Globals the_globals;

void make_fresh_globals() { globals() = Globals(); }

}  // namespace zarn::checker
