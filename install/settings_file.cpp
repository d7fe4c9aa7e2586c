#include "install/settings_file.h"

#include <vector>

#include "platform/password.h"
#include "platform/settings.h"

namespace zarn::install {

namespace {

namespace fs = std::filesystem;

// The passwords a new installation starts with: Setup's project deletion and
// meter reset, and the file maintenance's deletion of a year's tables after
// a backup.
constexpr std::string_view default_delete_password = "KOPRAT";
constexpr std::string_view default_reset_password = "QUOBANTY";
constexpr std::string_view default_backup_delete_password = "BRAMTOK";

constexpr std::string_view header =
    "# Zarn settings: KEY=value. Each key can also be given by the\n"
    "# environment variable ZARN_<KEY>, which then takes precedence.\n";

constexpr std::string_view hidden_key_comment =
    "\n"
    "# The key that leads past the meter reset's warning: one Alt+letter\n"
    "# chord, such as Alt+K (the key without this line) or ALT-Q.\n"
    "#RESET_HIDDEN_KEY=Alt+K\n";

// One key of a new installation, with the comment above it, and its value:
// a host path, or the hash of a password (made only when the key is added,
// since a hash takes its time).
struct Setting {
    std::string_view key;
    std::string_view comment;
    std::string value;
    std::string_view password = {};
};

std::vector<Setting> new_settings(const fs::path& home) {
    return {
        {"DRIVE_A", "# The host folder that stands for the diskette drive A:.\n",
         (home / "A").string()},
        {"DRIVE_B", "# The host folder that stands for the diskette drive B:.\n",
         (home / "B").string()},
        {"PRINTER",
         "# The host file, device or FIFO that stands for the printer on the\n"
         "# first parallel port; printed bytes are appended to it raw.\n",
         (home / "LPT1.TXT").string()},
        {"DELETE_PASSWORD_HASH",
         "# The password that Setup asks for before it deletes a project, as a\n"
         "# crypt(3) hash; this one is the hash of KOPRAT. To set another, put\n"
         "# here what `mkpasswd --method=sha-512` prints (it asks for the password).\n"
         "# An empty value lets no project be deleted.\n",
         "", default_delete_password},
        {"RESET_PASSWORD_HASH",
         "# The password that Setup asks for before it resets the meter data, as a\n"
         "# crypt(3) hash; this one is the hash of QUOBANTY. Set another the same\n"
         "# way. An empty value lets no one reset the meter.\n",
         "", default_reset_password},
        {"BACKUP_DELETE_PASSWORD_HASH",
         "# The password that the file maintenance asks for before it deletes a\n"
         "# year's tables after their backup, as a crypt(3) hash; this one is the\n"
         "# hash of BRAMTOK. Set another the same way. An empty value lets no one\n"
         "# delete them.\n",
         "", default_backup_delete_password},
    };
}

bool is_blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string settings_text(std::string_view existing, const fs::path& home, std::string& problem) {
    const bool whole_file = is_blank(existing);
    const platform::Settings present = platform::Settings::parse(existing);
    std::string added;
    for (const Setting& setting : new_settings(home)) {
        if (!whole_file && present.holds(setting.key)) continue;
        const std::string value = setting.password.empty()
                                      ? setting.value
                                      : platform::make_password_hash(setting.password);
        if (value.empty()) {
            if (problem.empty()) problem = "cannot make the hash of " + std::string(setting.key);
            continue;
        }
        added +=
            "\n" + std::string(setting.comment) + std::string(setting.key) + "=" + value + "\n";
    }
    if (whole_file) return std::string(header) + added + std::string(hidden_key_comment);
    std::string text(existing);
    if (!added.empty() && text.back() != '\n') text += '\n';
    return text + added;
}

}  // namespace zarn::install
