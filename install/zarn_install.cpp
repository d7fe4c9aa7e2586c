// zarn-install: prepares the host folders of an installation (see
// installation.h). Exit code 0 when all is in place, 1 when a file could not
// be made (each one said), 2 for a command line it does not take, which
// makes nothing.

#include <iostream>
#include <string>
#include <vector>

#include "install/installation.h"

int main(int argc, char** argv) {
    namespace install = zarn::install;
    install::Options options;
    std::string problem;
    switch (install::parse_command_line(std::vector<std::string>(argv + 1, argv + argc), options,
                                        problem)) {
        case install::Command::help:
            std::cout << install::usage;
            return 0;
        case install::Command::error:
            std::cerr << "zarn-install: " << problem << "\n" << install::usage;
            return 2;
        case install::Command::install:
            break;
    }
    if (!install::sources_exist(options, std::cerr)) return 2;
    if (!install::install(options, std::cerr)) return 1;
    std::cout << "Zarn system directory: "
              << (std::filesystem::absolute(options.home) / "ZARN").string() << "\n";
    return 0;
}
