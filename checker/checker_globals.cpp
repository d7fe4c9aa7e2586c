#include "checker/checker_globals.h"

namespace zarn::checker {

Globals& globals() {
    static Globals state;
    return state;
}

void make_fresh_globals() { globals() = Globals(); }

}  // namespace zarn::checker
