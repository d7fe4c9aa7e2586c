/*
 * Turns the marked column ranges into carets before printing the block, since printing shows the
 * shared ruler and then resets it.
 */
#include "checker/findings.h"

namespace zarn::checker {

void report_finding(std::initializer_list<Columns> marked, std::string_view MESSAGE1,
                    std::string_view MESSAGE2, std::string_view MESSAGE3) {
    for (const Columns& columns : marked) {
        for (std::int32_t k = columns.from; k <= columns.to; ++k) CARET(k);
    }
    PRINTERRORMESS(MESSAGE1, MESSAGE2, MESSAGE3);
}

}  // namespace zarn::checker
