// start_probe: takes the place of the shell and of the programs that
// "ZSTART.BAT" names, in the start command's journeys. Linked into the
// system directory under the name it stands for, it appends to "STARTS.TXT"
// in its working directory one line: the name it was started as, then its
// arguments, separated by blanks.
//
// Started as "zarn" for the Nth time (counting the lines of STARTS.TXT that
// name it), it stands for a shell that has left a batch file and ended: it
// copies "ZSTARTN.BAT" over "ZSTART.BAT" when the test gave one, and ends
// with the number in "EXITN.TXT" (0 without it). Any other name ends with 0.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int cannot_log = 99;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

int runs_of(const std::string& log, const std::string& name) {
    std::istringstream lines(log);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line == name || line.starts_with(name + " ")) ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = fs::path(argv[0]).filename().string();
    std::string line = name;
    for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
    {
        std::ofstream log("STARTS.TXT", std::ios::app);
        log << line << "\n";
        if (!log) return cannot_log;
    }
    if (name != "zarn") return 0;

    const std::string run = std::to_string(runs_of(read_file("STARTS.TXT"), name));
    const fs::path batch = "ZSTART" + run + ".BAT";
    if (fs::exists(batch)) {
        fs::copy_file(batch, "ZSTART.BAT", fs::copy_options::overwrite_existing);
    }
    const fs::path exit_file = "EXIT" + run + ".TXT";
    return fs::exists(exit_file) ? std::stoi(read_file(exit_file)) : 0;
}
