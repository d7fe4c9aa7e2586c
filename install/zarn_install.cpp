// zarn-install: prepares the host folders of an installation.
//
//   zarn-install HOME [--data DIR] [PROGRAM...]
//
// HOME/ZARN becomes the system directory (C:\ZARN), HOME/A and HOME/B the
// diskette drives, HOME/LPT1.TXT the printer. A new system directory gets a
// Zarn.ini naming them; every file of DIR that the system directory does not
// hold yet is copied in; each PROGRAM is linked into the system directory
// under its own name, so that the programs find one another there.
// Running it again keeps the settings and files the installation already has.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path home;
    fs::path data;
    std::vector<fs::path> programs;
};

bool parse_options(int argc, char** argv, Options& options) {
    std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--data" && i + 1 < words.size()) {
            options.data = words[++i];
        } else if (options.home.empty()) {
            options.home = words[i];
        } else {
            options.programs.emplace_back(words[i]);
        }
    }
    return !options.home.empty();
}

void write_settings(const fs::path& file, const fs::path& home) {
    std::ofstream out(file);
    out << "# Zarn settings: KEY=value. Each key can also be given by the\n"
           "# environment variable ZARN_<KEY>, which then takes precedence.\n"
           "\n"
           "# The host folders that stand for the diskette drives A: and B:.\n"
        << "DRIVE_A=" << (home / "A").string() << "\n"
        << "DRIVE_B=" << (home / "B").string() << "\n"
        << "\n"
           "# The host file, device or FIFO that stands for the printer on the\n"
           "# first parallel port; printed bytes are appended to it raw.\n"
        << "PRINTER=" << (home / "LPT1.TXT").string() << "\n";
}

void copy_new_data_files(const fs::path& data, const fs::path& system_dir) {
    if (data.empty()) return;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = system_dir / entry.path().filename();
        if (!fs::exists(target)) fs::copy_file(entry.path(), target);
    }
}

void link_programs(const std::vector<fs::path>& programs, const fs::path& system_dir) {
    for (const auto& program : programs) {
        const fs::path link = system_dir / program.filename();
        std::error_code ignored;
        fs::remove(link, ignored);
        fs::create_symlink(fs::absolute(program), link);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::cerr << "usage: zarn-install HOME [--data DIR] [PROGRAM...]\n";
        return 2;
    }
    try {
        const fs::path home = fs::absolute(options.home);
        const fs::path system_dir = home / "ZARN";
        for (const auto& folder : {system_dir, home / "A", home / "B"}) fs::create_directories(folder);
        const fs::path settings_file = system_dir / "Zarn.ini";
        if (!fs::exists(settings_file)) write_settings(settings_file, home);
        copy_new_data_files(options.data, system_dir);
        link_programs(options.programs, system_dir);
        std::cout << "Zarn system directory: " << system_dir.string() << "\n";
    } catch (const fs::filesystem_error& error) {
        std::cerr << "zarn-install: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
