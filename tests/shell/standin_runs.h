#pragma once
// The test side of the stand-in program (standin.cpp): installing it under
// the names the shell starts, and reading back how each start went.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/shell/standin_hex.h"

namespace zarn::testing {

// One start of the stand-in, as it logged it.
struct StandinRun {
    std::string program;                 // the host name it was started as
    std::string cwd;                     // its host working directory
    std::string printer_hex;             // the printer file's bytes before it ran
    std::vector<std::string> arguments;  // argv[1] ...
};

// Links the stand-in (built at STANDIN_PATH) into the host directory under
// each name.
void install_standins(const std::string& host_directory,
                      std::initializer_list<std::string_view> names);

// The runs the log holds, in order; none when it does not exist.
std::vector<StandinRun> read_standin_runs(const std::string& log_path);

}  // namespace zarn::testing
