#pragma once
// Opens whatever a file holds as a table and reads all of it that the engine
// lets through: the field list, every field by name, the records up to a
// bound. It reads with the default one-record window, then with a 64-record
// window centred on the record read, opened for one user and shared. The
// fuzzer runs it on arbitrary bytes, and a unit test replays through it
// every input that ever made it crash.
//
// Bad input must only ever give result codes. What the engine answers is
// also checked against what it promised (a field found by name has that
// name, fits the record and gives a value of its width; a record read has a
// known status ...); every broken promise is reported, not thrown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::testing {

inline constexpr std::int32_t records_read_at_most = 1000;

struct TableReading {
    std::int16_t open_result = 0;   // of the first open, with the default window
    std::int32_t records_read = 0;  // over all openings
    std::vector<std::string> broken_promises;
};

// Reads the table at the DOS path `path`. The engine's window settings are
// put back as they were.
TableReading read_table(std::string_view path);

}  // namespace zarn::testing
