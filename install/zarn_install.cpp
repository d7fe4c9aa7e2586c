// zarn-install: prepares the host folders of an installation.
//
//   zarn-install HOME [--data DIR] [PROGRAM...]
//
// HOME/ZARN becomes the system directory (C:\ZARN), HOME/A and HOME/B the
// diskette drives, HOME/LPT1.TXT the printer. A new system directory gets a
// Zarn.ini naming them; every file of DIR that the system directory does not
// hold yet is copied in, except Printers.txt, the readable source from which
// a system directory without "Printers.dbf" gets that table; each PROGRAM is
// linked into the system directory under its own name, so that the programs
// find one another there.
// Running it again keeps the settings and files the installation already has.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/current_project.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/dos_file.h"
#include "platform/drives.h"
#include "platform/password.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path home;
    fs::path data;
    std::vector<fs::path> programs;
};

// The deletion password a new installation starts with.
constexpr std::string_view default_delete_password = "KOPRAT";
// The meter reset password a new installation starts with.
constexpr std::string_view default_reset_password = "QUOBANTY";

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
        << "PRINTER=" << (home / "LPT1.TXT").string() << "\n"
        << "\n"
           "# The password that Setup asks for before it deletes a project, as a\n"
           "# crypt(3) hash; this one is the hash of KOPRAT. To set another, put\n"
           "# here what `mkpasswd --method=sha-512` prints (it asks for the password).\n"
           "# An empty value lets no project be deleted.\n"
        << "DELETE_PASSWORD_HASH=" << zarn::platform::make_password_hash(default_delete_password)
        << "\n"
        << "\n"
           "# The password that Setup asks for before it resets the meter data, as a\n"
           "# crypt(3) hash; this one is the hash of QUOBANTY. Set another the same\n"
           "# way. An empty value lets no one reset the meter.\n"
        << "RESET_PASSWORD_HASH=" << zarn::platform::make_password_hash(default_reset_password)
        << "\n"
        << "\n"
           "# The key that leads past the meter reset's warning: one Alt+letter\n"
           "# chord, such as Alt+K (the key without this line) or ALT-Q.\n"
           "#RESET_HIDDEN_KEY=Alt+K\n";
}

// The printer definitions of the data folder, one a line:
//   name | compressed print on | compressed print off
// each control string as decimal byte values separated by blanks.
constexpr std::string_view printer_source = "Printers.txt";
constexpr std::size_t printer_name_length = 40;

void copy_new_data_files(const fs::path& data, const fs::path& system_dir) {
    if (data.empty()) return;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().filename() == printer_source) continue;
        const fs::path target = system_dir / entry.path().filename();
        if (!fs::exists(target)) fs::copy_file(entry.path(), target);
    }
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A control string: at most MAXPRINTSETUP decimal byte values, 0 to 255,
// separated by blanks. False, with the problem in `problem`, when it is none.
bool parse_control_string(std::string_view text, std::string& bytes, std::string& problem) {
    constexpr std::size_t longest_value = 3;
    constexpr int largest_byte = 255;
    bytes.clear();
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        const std::string_view number = text.substr(at, end - at);
        const bool digits = number.size() <= longest_value &&
                            number.find_first_not_of("0123456789") == std::string_view::npos;
        int value = 0;
        if (digits) {
            for (const char digit : number) value = value * 10 + (digit - '0');
        }
        if (!digits || value > largest_byte) {
            problem = "\"" + std::string(number) + "\" is no byte value";
            return false;
        }
        if (bytes.size() == zarn::common::MAXPRINTSETUP) {
            problem = "a control string holds at most 10 bytes";
            return false;
        }
        bytes += static_cast<char>(value);
        at = end;
    }
    return true;
}

// One definition line "name | on | off".
bool parse_printer_line(std::string_view line, zarn::common::PRINTINFO& printer,
                        std::string& problem) {
    const std::size_t first_bar = line.find('|');
    const std::size_t second_bar =
        first_bar == std::string_view::npos ? first_bar : line.find('|', first_bar + 1);
    if (second_bar == std::string_view::npos || line.find('|', second_bar + 1) != line.npos) {
        problem = "expected \"name | on | off\"";
        return false;
    }
    const std::string_view name = trimmed(line.substr(0, first_bar));
    if (name.empty() || name.size() > printer_name_length) {
        problem = "a printer's name takes 1 to 40 characters";
        return false;
    }
    for (const char c : name) {
        if (c < ' ' || c > '~') {
            problem = "a printer's name is printable ASCII";
            return false;
        }
    }
    printer.PRINTERNAME = name;
    return parse_control_string(line.substr(first_bar + 1, second_bar - first_bar - 1),
                                printer.COMPRESSEDON, problem) &&
           parse_control_string(line.substr(second_bar + 1), printer.COMPRESSEDOFF, problem);
}

// The definitions of the source file; false, with the problem said, for a
// line that is none. Empty lines and lines starting with "#" are skipped.
bool read_printer_source(const fs::path& source, std::vector<zarn::common::PRINTINFO>& printers) {
    std::ifstream in(source);
    if (!in) {
        std::cerr << "zarn-install: cannot read " << source.string() << "\n";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        zarn::common::PRINTINFO printer;
        std::string problem;
        if (!parse_printer_line(text, printer, problem)) {
            std::cerr << "zarn-install: " << source.string() << ", line " << number << ": "
                      << problem << "\n";
            return false;
        }
        printers.push_back(printer);
    }
    return true;
}

// "Printers.dbf" in the current directory with the three printer fields and
// one record per printer, written through the table engine as every program
// of the system reads it. 0, or the engine's code.
std::int16_t create_printer_table(const std::vector<zarn::common::PRINTINFO>& printers) {
    namespace engine = zarn::engine;
    struct Field {
        std::string_view name;
        std::uint8_t width;
    };
    constexpr Field fields[] = {{"PRINTERNAM", 40}, {"COMPON", 30}, {"COMPOFF", 30}};
    engine::FIELDS list;
    std::int16_t count = 0;
    for (const Field& field : fields) {
        const std::int16_t built = engine::TB_BUILDFIELD(field.name, 'C', field.width, 0,
                                                         list[static_cast<std::size_t>(count)]);
        if (built != engine::SUCCESS) return built;
        ++count;
    }
    std::int16_t result = engine::TB_CREATEDBF(zarn::common::PRINTERSFNAME, count, list);
    if (result != engine::SUCCESS) return result;
    engine::DFILE table;
    result = engine::TB_OPENDBF(zarn::common::PRINTERSFNAME, engine::TBLSINGLE, table);
    if (result != engine::SUCCESS) return result;
    for (const auto& printer : printers) {
        result = zarn::common::PUTPRINTER(table, 0, printer);
        if (result != engine::SUCCESS) break;
    }
    const std::int16_t closed = engine::TB_CLOSEDBF(table);
    return result != engine::SUCCESS ? result : closed;
}

// Gives a system directory without "Printers.dbf" the printers of the data
// folder's Printers.txt. False, with the problem said, when the source is
// not readable or the table cannot be made; a half-made table is removed, so
// that the next run tries again.
bool make_printer_table(const fs::path& data, const fs::path& system_dir) {
    if (data.empty() || !fs::exists(data / printer_source)) return true;
    if (zarn::dos::Drives::find_host_name(system_dir.string(), zarn::common::PRINTERSFNAME)) {
        return true;
    }
    std::vector<zarn::common::PRINTINFO> printers;
    if (!read_printer_source(data / printer_source, printers)) return false;
    // The engine reaches files by their DOS names: C:\ZARN is the new system
    // directory, with the settings just written there.
    zarn::platform::use_settings(zarn::platform::Settings::load(system_dir.string()));
    const zarn::dos::ScopedDrives drives(zarn::dos::Drives::from_settings(
        zarn::platform::settings(), system_dir.string(), system_dir.string()));
    const std::int16_t result = create_printer_table(printers);
    if (result == zarn::engine::SUCCESS) return true;
    zarn::dos::erase_file(zarn::common::PRINTERSFNAME);
    std::cerr << "zarn-install: cannot make " << zarn::common::PRINTERSFNAME << " (code " << result
              << ")\n";
    return false;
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
        if (!make_printer_table(options.data, system_dir)) return 1;
        link_programs(options.programs, system_dir);
        std::cout << "Zarn system directory: " << system_dir.string() << "\n";
    } catch (const fs::filesystem_error& error) {
        std::cerr << "zarn-install: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
