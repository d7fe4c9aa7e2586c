/*
 * INITGLOBALS leaves common::GLOBALS holding a record whether or not the bind succeeds, so code
 * that runs after it finds one. The clock and the other screens take their colours through
 * colour_of, which also works before INITGLOBALS has run.
 */
#include "merge/merge_globals.h"

#include <cstddef>
#include <string>

#include "common/globals.h"
#include "common/shared_record.h"
#include "common/userint3.h"
#include "toolkit/dates.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::merge {

namespace {

constexpr int location_column = 10;
constexpr int location_row = 10;
constexpr int yellow = 14;
constexpr int red = 4;
constexpr int clock_column = 65;
constexpr int clock_width = 15;
constexpr int failed_bind_beeps = 3;

// The record of a run whose shell record could not be bound.
common::OwnedGlobals& private_record() {
    // Static, so the record lasts until the program ends and the view of it kept in
    // common::GLOBALS stays usable after INITGLOBALS returns.
    static common::OwnedGlobals record;
    return record;
}

}  // namespace

void INITGLOBALS(std::optional<std::string_view> segment_word,
                 std::optional<std::string_view> offset_word) {
    toolkit::WRITEAT(
        location_column, location_row, yellow, red,
        std::string(segment_word.value_or("")) + "  " + std::string(offset_word.value_or("")));
    std::optional<common::GLOBALSREC> record;
    if (common::bind_shared_record(segment_word, offset_word, record) !=
        common::BindResult::bound) {
        for (int i = 0; i < failed_bind_beeps; ++i) common::SBEEP();
        record = private_record().view();
        record->set_ATTRS(private_colours);
    }
    common::GLOBALS = record;
    toolkit::ASSIGN_IDLE_HOOK(SHOWTIMEHOOK);
}

void SHOWTIMEHOOK() {
    const common::FBATTRREC status = colour_of(common::STATUS);
    toolkit::WRITEAT(clock_column, 1, status.FG, status.BG,
                     toolkit::PADRIGHT(toolkit::TIME(), clock_width));
}

common::FBATTRREC colour_of(common::LOGICALATTRS role) {
    if (common::GLOBALS) return common::GLOBALS->ATTR(role);
    // The role's numeric value is the index, so private_colours must keep the order of
    // LOGICALATTRS.
    return private_colours[static_cast<std::size_t>(role)];
}

}  // namespace zarn::merge
