/*
 * Counts matches by searching on from the end of the last one.
 */
#include "tests/support/text_count.h"

#include <cstddef>

namespace zarn::testing {

// `part` must not be empty, or the search never advances. "aa" stands once in "aaa".
int count_of(std::string_view text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

int beeps_in(std::string_view transcript) { return count_of(transcript, "*** beep"); }

}  // namespace zarn::testing
