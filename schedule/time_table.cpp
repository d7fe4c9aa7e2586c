/*
 * Zero-fills blank-padded number texts, keeping their length.
 */
#include "schedule/time_table.h"

#include <algorithm>

namespace zarn::schedule {

std::string ZEROFILL(std::string_view S) {
    std::string filled(S);
    // Trailing blanks change too, so "5 " would become "50".
    std::replace(filled.begin(), filled.end(), ' ', '0');
    return filled;
}

}  // namespace zarn::schedule
