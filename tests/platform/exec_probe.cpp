// The child of the start tests. It writes to the file named by EXEC_PROBE_OUT
// one line "arg:<word>" per argument, then "cwd:<working directory>",
// "system:<ZARN_SYSTEM_DIR>" and "default-signals:" followed by those of
// SIGINT, SIGQUIT and SIGTSTP that it started with their default handling
// (as " INT QUIT TSTP"), and ends with the code in EXEC_PROBE_EXIT (0 when
// unset).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/default_signals.h"

namespace {

constexpr int cannot_report = 99;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string report_path = variable("EXEC_PROBE_OUT");
    if (report_path.empty()) return cannot_report;
    std::ofstream report(report_path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i < argc; ++i) report << "arg:" << argv[i] << '\n';
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    report << "cwd:" << cwd.string() << '\n';
    report << "system:" << variable("ZARN_SYSTEM_DIR") << '\n';
    report << "default-signals:" << zarn::testing::default_keyboard_signals() << '\n';
    report.close();
    if (!report || error) return cannot_report;
    return std::atoi(variable("EXEC_PROBE_EXIT").c_str());
}
