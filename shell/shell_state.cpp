/*
 * Holds the process's one shared record, which GLOBALS and GLOBALSADDRSTR create on first use if
 * start-up has not done so.
 */
#include "shell/shell_state.h"

#include <optional>

#include "common/shared_record.h"
#include "platform/runtime_error.h"

namespace zarn::shell {

namespace {

constexpr int heap_overflow = 203;

std::optional<common::SharedRecord> shared;

}  // namespace

// A second call would replace the record held so far, so the two accessors test for one first.
void create_shell_globals() {
    auto created = common::SharedRecord::create();
    if (!created) platform::runtime_error_end(heap_overflow);
    shared.emplace(std::move(*created));
}

common::GLOBALSREC GLOBALS() {
    if (!shared) create_shell_globals();
    return shared->record();
}

std::string GLOBALSADDRSTR() {
    if (!shared) create_shell_globals();
    return shared->location_text();
}

}  // namespace zarn::shell
