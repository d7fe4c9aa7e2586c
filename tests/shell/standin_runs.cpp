#include "tests/shell/standin_runs.h"

#include <filesystem>
#include <fstream>

namespace zarn::testing {

void install_standins(const std::string& host_directory,
                      std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        std::filesystem::create_symlink(STANDIN_PATH, std::filesystem::path(host_directory) / name);
    }
}

std::vector<StandinRun> read_standin_runs(const std::string& log_path) {
    std::vector<StandinRun> runs;
    std::ifstream log(log_path, std::ios::binary);
    StandinRun run;
    for (std::string line; std::getline(log, line);) {
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "program") run = StandinRun{value, {}, {}, {}};
        if (key == "cwd") run.cwd = value;
        if (key == "printer") run.printer_hex = value;
        if (key == "arg") run.arguments.push_back(value);
        if (key == "end") runs.push_back(run);
    }
    return runs;
}

}  // namespace zarn::testing
