/*
 * Answers lookups from two layers: the environment, consulted anew on each find, and below it a
 * map filled from the settings file. The first call of settings() locates the directory, reads and
 * parses the file and keeps the result in current_settings, which later calls return without
 * reading again. Keys are upper-cased both when stored and when looked up, so the two sides must
 * keep using the same conversion.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/dos_path.h"
#include "platform/host_io.h"

namespace zarn::platform {

namespace {

constexpr std::string_view settings_file_name = "Zarn.ini";
constexpr std::string_view environment_prefix = "ZARN_";

// The settings of this process; empty until first asked for.
std::optional<Settings> current_settings;

std::string_view trim_blanks(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // Cannot fail here: a character that is no blank was found above, so first <= last.
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The whole file through the host seam; none when it cannot be read, so that
// a half-read file never passes for the installation's settings.
std::optional<std::string> read_whole_file(const std::string& path) {
    HostIo& host = host_io();
    const int fd = host.open(path, O_RDONLY, 0);
    if (fd < 0) return std::nullopt;
    std::string contents;
    char buffer[4096];
    for (;;) {
        const ssize_t count = host.read(fd, buffer, sizeof buffer);
        if (count < 0) {
            host.close(fd);
            return std::nullopt;
        }
        // Zero is the end of the file; a short read only goes round again.
        if (count == 0) break;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    host.close(fd);
    return contents;
}

// The host's current directory as it was when first asked for: programs may
// change theirs later, the system directory stays.
const std::string& starting_directory() {
    static const std::string directory = [] {
        std::error_code error;
        std::string path = std::filesystem::current_path(error).string();
        return error ? std::string(".") : path;
    }();
    return directory;
}

}  // namespace

std::string system_directory() {
    const char* configured = std::getenv("ZARN_SYSTEM_DIR");
    // A variable that is set but empty counts as unset here, unlike the overrides in
    // Settings::find.
    if (configured != nullptr && *configured != '\0') return configured;
    return starting_directory();
}

Settings Settings::load(const std::string& directory) {
    std::string path = directory;
    // "/srv/z" and "/srv/z/" both give "/srv/z/Zarn.ini"; an empty directory leaves the bare file
    // name.
    if (!path.empty() && path.back() != '/') path += '/';
    path += settings_file_name;
    const std::optional<std::string> text = read_whole_file(path);
    return text ? parse(*text) : Settings{};
}

Settings Settings::parse(std::string_view text) {
    Settings result;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Has to go before the trimming, which knows only spaces and tabs: the '\r' of a CRLF line
        // would otherwise stay at the end of the value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        line = trim_blanks(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // The first '=' divides the line, so "A=b=c" gives key "A" and value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trim_blanks(line.substr(0, equals));
        if (key.empty()) continue;
        // A key given twice keeps its last value. "A=" stores an empty value, and holds() is then
        // true for A.
        result.values_[dos::dos_upper(key)] = std::string(trim_blanks(line.substr(equals + 1)));
    }
    return result;
}

std::optional<std::string> Settings::find(std::string_view key) const {
    const std::string upper_key = dos::dos_upper(key);
    const std::string variable = std::string(environment_prefix) + upper_key;
    // Set but empty still overrides the file, so a variable can blank out a value.
    if (const char* value = std::getenv(variable.c_str())) return std::string(value);
    const auto entry = values_.find(upper_key);
    if (entry == values_.end()) return std::nullopt;
    return entry->second;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    // The fallback serves only when neither layer has the key; an empty value found is returned as
    // it is.
    return find(key).value_or(std::string(fallback));
}

bool Settings::holds(std::string_view key) const {
    return values_.find(dos::dos_upper(key)) != values_.end();
}

const Settings& settings() {
    if (!current_settings) current_settings = Settings::load(system_directory());
    return *current_settings;
}

// Called before the first settings(), this keeps the file from being read there at all.
void use_settings(Settings replacement) { current_settings = std::move(replacement); }

}  // namespace zarn::platform
