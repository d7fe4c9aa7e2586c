#pragma once
// The installation's settings: KEY=value lines of "Zarn.ini" in the system
// directory, each overridable by the environment variable ZARN_<KEY>.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zarn::platform {

// The host directory that stands for C:\ZARN: $ZARN_SYSTEM_DIR when set,
// else the host's current directory when the program started.
std::string system_directory();

class Settings {
public:
    Settings() = default;

    // Reads "Zarn.ini" in the given host directory; a missing file gives no
    // settings of its own (the environment still applies).
    static Settings load(const std::string& directory);
    // Parses the text of a settings file. Lines are KEY=value; blanks around
    // key and value are dropped; lines starting with '#' or ';' and lines
    // without '=' are ignored; keys are case-insensitive.
    static Settings parse(std::string_view text);

    // ZARN_<KEY> when that variable is set, else the file's value, else none.
    std::optional<std::string> find(std::string_view key) const;
    std::string get(std::string_view key, std::string_view fallback = "") const;
    // True when the file itself gives the key, whatever the environment says.
    bool holds(std::string_view key) const;

private:
    std::map<std::string, std::string> values_;  // keys upper-cased
};

// The settings of this process, read from the system directory on first use.
const Settings& settings();
// Replaces them (at start-up of a test, or after the install step wrote them).
void use_settings(Settings replacement);

}  // namespace zarn::platform
