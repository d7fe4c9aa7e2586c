#pragma once
// Opens whatever a file holds as a table and changes it: appends, inserts,
// updates (of whole records and of single fields by name), removals, reads,
// locks, a close and a reopen now and then, all chosen by a script; then
// closes it and reads it back. The fuzzer runs it on arbitrary scripts and
// tables, and a unit test replays through it every input that ever made it
// fail.
//
// Every answer is checked against a model of the records the table must
// hold: what it held at the open, changed as each call that succeeded asked.
// At the end the file itself is read byte by byte: its header as it was but
// for the count, every record as the model has it, and no more bytes than
// the records that the table ever held (and one written after the last)
// need. Bad input must only ever give result codes; every broken promise is
// reported, not thrown.
//
// An input is a script followed by the table's bytes (split_change_input):
// a settings byte (open mode, window method, write-through), the window's
// capacity in records, the number of steps, then three bytes a step (what to
// do and two arguments).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::testing {

struct ChangeInput {
    std::span<const std::uint8_t> script;
    std::span<const std::uint8_t> table;
};

// Splits an input into its script and the table that follows it.
ChangeInput split_change_input(std::span<const std::uint8_t> input);

struct TableChanging {
    std::int16_t open_result = 0;  // of the first open
    int steps_done = 0;
    std::vector<std::string> broken_promises;
};

// Runs `script` on the table at the DOS path `path`, whose file is
// `host_path` on the host. The engine's settings are put back as they were.
TableChanging change_table(std::string_view path, const std::string& host_path,
                           std::span<const std::uint8_t> script);

}  // namespace zarn::testing
