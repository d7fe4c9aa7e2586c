#include "schedule/time_table.h"

#include <algorithm>

namespace zarn::schedule {

int FINDNEXTSLOT(const TimeTable& table, int DW) {
    const int next = table.filled[DW] + 1;
    return next <= MAXTIMEELEMENTS ? next : 0;
}

std::string ZEROFILL(std::string_view S) {
    std::string filled(S);
    std::replace(filled.begin(), filled.end(), ' ', '0');
    return filled;
}

}  // namespace zarn::schedule
