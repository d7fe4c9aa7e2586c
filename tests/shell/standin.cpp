// standin: takes the place of every program the shell starts (the suite's
// own and those of the installation), installed under their names. It
// appends to the file named by ZARN_STANDIN_LOG one block that says how it
// was started, then ends with exit code 0:
//
//   program <the name it was started as>
//   cwd <its working directory>
//   printer <the printer file's bytes so far, in hexadecimal>
//   arg <word>            one line per argument
//   end
//
// The printer file is the one ZARN_PRINTER names (an absolute path in the
// tests), so a test sees what had been sent to the printer before the
// program ran. It reads no key and draws nothing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/shell/standin_hex.h"

namespace {

constexpr int cannot_log = 99;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string hex_of_file(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    return zarn::testing::hex_of(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string log_path = variable("ZARN_STANDIN_LOG");
    if (log_path.empty()) return cannot_log;
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);

    std::string block = "program " + std::filesystem::path(argv[0]).filename().string() + "\n";
    block += "cwd " + cwd.string() + "\n";
    block += "printer " + hex_of_file(variable("ZARN_PRINTER")) + "\n";
    for (int i = 1; i < argc; ++i) block += std::string("arg ") + argv[i] + "\n";
    block += "end\n";

    std::ofstream log(log_path, std::ios::binary | std::ios::app);
    log << block;
    log.close();
    return log && !error ? 0 : cannot_log;
}
