#include "install/printer_table.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/current_project.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/drives.h"
#include "platform/settings.h"

namespace zarn::install {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t printer_name_length = 40;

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
        if (bytes.size() == common::MAXPRINTSETUP) {
            problem = "a control string holds at most 10 bytes";
            return false;
        }
        bytes += static_cast<char>(value);
        at = end;
    }
    return true;
}

// One definition line "name | on | off".
bool parse_printer_line(std::string_view line, common::PRINTINFO& printer, std::string& problem) {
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
bool read_printer_source(const fs::path& source, std::vector<common::PRINTINFO>& printers,
                         std::ostream& errors) {
    std::ifstream in(source);
    if (!in) {
        errors << "zarn-install: cannot read " << source.string() << "\n";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        common::PRINTINFO printer;
        std::string problem;
        if (!parse_printer_line(text, printer, problem)) {
            errors << "zarn-install: " << source.string() << ", line " << number << ": " << problem
                   << "\n";
            return false;
        }
        printers.push_back(printer);
    }
    if (in.bad()) {
        errors << "zarn-install: cannot read " << source.string() << "\n";
        return false;
    }
    return true;
}

// The table `path` with the three printer fields and one record per
// printer, written through the table engine as every program of the system
// reads it. 0, or the engine's code.
std::int16_t create_printer_table(std::string_view path,
                                  const std::vector<common::PRINTINFO>& printers) {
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
    std::int16_t result = engine::TB_CREATEDBF(path, count, list);
    if (result != engine::SUCCESS) return result;
    engine::DFILE table;
    result = engine::TB_OPENDBF(path, engine::TBLSINGLE, table);
    if (result != engine::SUCCESS) return result;
    for (const auto& printer : printers) {
        result = common::PUTPRINTER(table, 0, printer);
        if (result != engine::SUCCESS) break;
    }
    const std::int16_t closed = engine::TB_CLOSEDBF(table);
    return result != engine::SUCCESS ? result : closed;
}

// True when the system directory has a printer table that is not empty.
bool has_printer_table(const fs::path& system_dir) {
    const auto name = dos::Drives::find_host_name(system_dir.string(), common::PRINTERSFNAME);
    if (!name) return false;
    std::error_code error;
    const auto size = fs::file_size(system_dir / *name, error);
    return error || size > 0;
}

}  // namespace

bool make_printer_table(const fs::path& data, const fs::path& system_dir, std::ostream& errors) {
    if (data.empty() || !fs::exists(data / printer_source)) return true;
    if (has_printer_table(system_dir)) return true;
    std::vector<common::PRINTINFO> printers;
    if (!read_printer_source(data / printer_source, printers, errors)) return false;
    // The engine reaches files by their DOS names: C:\ZARN is the new system
    // directory, with the settings just written there.
    platform::use_settings(platform::Settings::load(system_dir.string()));
    const dos::ScopedDrives drives(
        dos::Drives::from_settings(platform::settings(), system_dir.string(), system_dir.string()));
    const int result = dos::write_through_temporary(
        common::PRINTERSFNAME, [&printers](std::string_view temporary) {
            return create_printer_table(temporary, printers);
        });
    if (result == dos::code::success) return true;
    errors << "zarn-install: cannot write " << (system_dir / common::PRINTERSFNAME).string()
           << " (code " << result << ")\n";
    return false;
}

}  // namespace zarn::install
