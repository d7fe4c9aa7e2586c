/*
 * Translates DOS paths to host paths through a table of mounts, and keeps the current drive and
 * one current directory per letter. In locate, parse makes the path absolute, mount_of picks the
 * deepest prefix, and find_entry matches one name at a time against the host directory without
 * regard to case. locate_directory and change_directory build on that, while dos_path_of_host goes
 * the opposite way. The table is sorted from longest to shortest prefix, and that order decides
 * which mount wins. drives() gives the process one shared instance, which ScopedDrives exchanges
 * for a while.
 */
#include "platform/drives.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos_codes.h"
#include "platform/host_io.h"
#include "platform/settings.h"

namespace zarn::dos {

namespace {

constexpr int drive_count = 26;

bool is_directory(const platform::BeneathPath& path) {
    struct stat info {};
    return platform::host_io().stat(path, info) == 0 && S_ISDIR(info.st_mode);
}

// A mount's own folder may be a link that the installation set up; the
// names below it never are (find_host_name skips links).
bool is_mount_directory(const std::string& host_path) {
    struct stat info {};
    return ::stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> upper_components(const std::vector<std::string>& components) {
    std::vector<std::string> result;
    for (const auto& name : components) result.push_back(dos_upper(name));
    return result;
}

bool starts_with(const DosPath& path, const DosPath& prefix) {
    // Whole names are compared, so C:\ZARN is no prefix of C:\ZARNDATA, and a drive root matches
    // every path on its drive. The size check also keeps the index below in range.
    if (path.drive != prefix.drive || path.components.size() < prefix.components.size())
        return false;
    for (std::size_t i = 0; i < prefix.components.size(); ++i) {
        if (dos_upper(path.components[i]) != dos_upper(prefix.components[i])) return false;
    }
    return true;
}

std::string absolute_host_path(const std::string& path, const std::string& base) {
    std::filesystem::path host(path);
    if (host.is_relative()) host = std::filesystem::path(base) / host;
    // Folds "." and ".." by text alone, without looking at links: "../data" on the base
    // "/srv/zarn" gives "/srv/data".
    return host.lexically_normal().string();
}

std::string host_working_directory() {
    std::string buffer(4096, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) return {};
    // c_str() ends the result at getcwd's terminator; the buffer itself would keep all 4096
    // characters. A path too long for it fails above and gives an empty string.
    return buffer.c_str();
}

// MOUNTS is a list of PREFIX=HOSTDIR entries separated by ';'.
void add_listed_mounts(const std::string& list, const std::string& system_dir,
                       std::vector<Mount>& mounts) {
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        start = end + 1;
        const auto equals = entry.find('=');
        // An entry without '=' or with a prefix that does not parse is passed over silently, and
        // those after it still count.
        if (equals == std::string::npos) continue;
        DosPath prefix;
        const std::string dos_text = entry.substr(0, equals);
        if (dos_text.size() < 3 || dos_text[1] != ':') continue;  // must name its drive and root
        if (parse_dos_path(dos_text, 'C', {}, prefix) != code::success) continue;
        prefix.components = upper_components(prefix.components);
        mounts.push_back({prefix, absolute_host_path(entry.substr(equals + 1), system_dir)});
    }
}

std::optional<Drives> process_drives;

}  // namespace

Drives::Drives(std::vector<Mount> mounts, std::string_view current_directory)
    : mounts_(std::move(mounts)) {
    for (auto& mount : mounts_) mount.prefix.components = upper_components(mount.prefix.components);
    std::stable_sort(mounts_.begin(), mounts_.end(), [](const Mount& a, const Mount& b) {
        return a.prefix.components.size() > b.prefix.components.size();
    });
    // Every letter gets a root, mounted or not, so that letter - 'A' is a valid index. The parse
    // below already reads this list.
    for (int i = 0; i < drive_count; ++i) {
        current_directories_.push_back(DosPath{static_cast<char>('A' + i), {}});
    }
    DosPath start;
    if (parse_dos_path(current_directory, 'C', current_directories_, start) == code::success) {
        current_drive_ = start.drive;
        start.components = upper_components(start.components);
        current_directories_[static_cast<std::size_t>(start.drive - 'A')] = start;
    }
}

Drives Drives::from_settings(const platform::Settings& settings, const std::string& system_dir,
                             const std::string& host_working_dir) {
    // Made absolute first, because relative host paths in DRIVE_x and MOUNTS are resolved against
    // it and not against the working directory.
    const std::string system_host = absolute_host_path(system_dir, host_working_directory());
    std::vector<Mount> mounts;
    // Standing first, this mount wins over a MOUNTS entry that also names C:\ZARN.
    mounts.push_back({DosPath{'C', {"ZARN"}}, system_host});
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string host = settings.get(std::string("DRIVE_") + letter);
        if (!host.empty())
            mounts.push_back({DosPath{letter, {}}, absolute_host_path(host, system_host)});
    }
    add_listed_mounts(settings.get("MOUNTS"), system_host, mounts);

    Drives drives(std::move(mounts), "C:\\ZARN");
    // Needs the finished table. When the working directory lies in no mount, or has a name DOS
    // cannot hold, the C:\ZARN given above stays.
    if (const auto current = drives.dos_path_of_host(host_working_dir)) {
        drives.current_drive_ = current->drive;
        drives.current_directories_[static_cast<std::size_t>(current->drive - 'A')] = *current;
    }
    return drives;
}

const Mount* Drives::mount_of(const DosPath& path) const {
    for (const auto& mount : mounts_) {
        if (starts_with(path, mount.prefix)) return &mount;
    }
    return nullptr;
}

namespace {

// Looks for the host name of `dos_name` in the directory, with its status in
// `info` (one look serves both). 0 with `name` set when found, 0 with `name`
// empty when absent; -1 with errno when the directory or an entry's status
// could not be read, so that a name which may be there is never taken for
// absent (a copy would then skip a file that is there, and a create would
// make a second host file of one DOS name).
int find_entry(const platform::BeneathPath& directory, std::string_view dos_name,
               Drives::Links links, struct stat& info, std::optional<std::string>& name) {
    name.reset();
    // 0 with `name` set when the host name is the entry, 0 when it is not
    // there (or is a link not followed), -1 when its status failed.
    const auto look = [&](const std::string& host_name) {
        if (platform::host_io().stat(directory / host_name, info) != 0) {
            return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
        }
        if (links == Drives::Links::follow || !S_ISLNK(info.st_mode)) name = host_name;
        return 0;
    };
    // The spelling as given is tried first; a hit spares listing the directory.
    if (look(std::string(dos_name)) != 0) return -1;
    if (name) return 0;
    const std::string wanted = dos_upper(dos_name);
    std::vector<std::string> names;
    if (platform::host_io().list_directory(directory, names) != 0) return -1;
    std::sort(names.begin(), names.end());  // the same choice on every run
    for (const auto& host_name : names) {
        // With PROJ1 and proj1 both on the host, a search for "Proj1" takes PROJ1, since capitals
        // sort first. A skipped link does not end the search, as a later spelling may still match.
        if (dos_upper(host_name) != wanted) continue;
        if (look(host_name) != 0) return -1;
        if (name) return 0;
    }
    return 0;
}

}  // namespace

std::optional<std::string> Drives::find_host_name(const platform::BeneathPath& directory,
                                                  std::string_view dos_name, Links links) {
    struct stat info {};
    std::optional<std::string> name;
    // The return value is dropped, so a directory that cannot be read gives none, just as an
    // absent name does. locate calls find_entry itself to report the error.
    find_entry(directory, dos_name, links, info, name);
    return name;
}

std::optional<std::string> Drives::find_host_name(const std::string& host_directory,
                                                  std::string_view dos_name, Links links) {
    return find_host_name(platform::BeneathPath{host_directory, ""}, dos_name, links);
}

int Drives::parse(std::string_view dos_path, DosPath& out) const {
    return parse_dos_path(dos_path, current_drive_, current_directories_, out);
}

int Drives::locate(std::string_view dos_path, HostLocation& out) const {
    DosPath path;
    if (const int result = parse(dos_path, path); result != code::success) return result;
    const Mount* mount = mount_of(path);
    if (mount == nullptr) return code::path_not_found;

    HostLocation location;
    location.dos = path;
    // The walk starts at the mount's folder and skips the names its prefix covers: for
    // C:\ZARN\PROJ1\A.DBF on the mount C:\ZARN, the loop looks up PROJ1, and A.DBF follows after
    // it.
    platform::BeneathPath directory{mount->host_directory, ""};
    const auto first_below =
        path.components.begin() + static_cast<long>(mount->prefix.components.size());
    // The path is the mount's own folder. For a drive root the component list is empty, so this
    // case must return before back() is called below.
    if (first_below == path.components.end()) {
        location.beneath = directory;
        location.host_path = directory.host_path();
        location.exists = is_mount_directory(mount->host_directory);
        location.is_mount_root = true;
        if (!location.exists) return code::path_not_found;
        out = std::move(location);
        return code::success;
    }
    // No diskette in the drive.
    if (!is_mount_directory(mount->host_directory)) return code::path_not_found;
    for (auto it = first_below; it + 1 != path.components.end(); ++it) {
        if (has_wildcards(*it)) return code::path_not_found;
        struct stat info {};
        std::optional<std::string> name;
        if (find_entry(directory, *it, Links::skip, info, name) != 0) {
            // errno is still the one find_entry left; no other call may come between.
            return code_from_errno(errno);
        }
        if (!name || !S_ISDIR(info.st_mode)) return code::path_not_found;
        directory = directory / *name;
    }
    const std::string& last = path.components.back();
    // All directories on the way were found, so this is a missing file and not a missing path;
    // locate_directory turns it back into the latter.
    if (has_wildcards(last)) return code::file_not_found;
    struct stat info {};
    std::optional<std::string> name;
    if (find_entry(directory, last, Links::skip, info, name) != 0) return code_from_errno(errno);
    // An absent last name is still a success, with the caller's spelling kept so that the entry
    // can be created. Callers have to look at exists.
    location.beneath = directory / name.value_or(last);
    location.parent_host_path = directory.host_path();
    location.exists = name.has_value();
    location.host_path = location.beneath.host_path();
    out = std::move(location);
    return code::success;
}

int Drives::locate_directory(std::string_view dos_path, HostLocation& out) const {
    HostLocation location;
    const int result = locate(dos_path, location);
    if (result != code::success && result != code::file_not_found) return result;
    if (result != code::success || !location.exists) return code::path_not_found;
    // A mount's root is exempt: locate has already checked it, by a stat that follows links.
    if (!location.is_mount_root && !is_directory(location.beneath)) {
        return code::path_not_found;
    }
    out = std::move(location);
    return code::success;
}

bool Drives::drive_is_mapped(char drive_letter) const {
    const char letter = dos_upper(std::string_view(&drive_letter, 1))[0];
    return std::any_of(mounts_.begin(), mounts_.end(),
                       [letter](const Mount& mount) { return mount.prefix.drive == letter; });
}

int Drives::get_current_directory(int drive, std::string& out) const {
    if (drive < 0 || drive > drive_count) return code::invalid_drive;
    const char letter = drive == 0 ? current_drive_ : static_cast<char>('A' + drive - 1);
    if (!drive_is_mapped(letter)) return code::invalid_drive;
    out = current_directories_[static_cast<std::size_t>(letter - 'A')].upper_text();
    return code::success;
}

int Drives::change_directory(std::string_view dos_path) {
    DosPath path;
    if (const int result = parse(dos_path, path); result != code::success) return result;
    // Tested before the lookup, because locate answers path_not_found for a drive with no mount.
    if (!drive_is_mapped(path.drive)) return code::invalid_drive;
    HostLocation location;
    if (locate_directory(dos_path, location) != code::success) return code::path_not_found;
    path.components = upper_components(path.components);
    // State changes only after every check, so a failed call leaves both drive and directory
    // alone.
    current_directories_[static_cast<std::size_t>(path.drive - 'A')] = path;
    current_drive_ = path.drive;
    return code::success;
}

bool Drives::is_current_directory(const DosPath& path) const {
    // The drive must be an upper-case letter, as parse delivers it, because the index is not
    // checked.
    return current_directories_[static_cast<std::size_t>(path.drive - 'A')] == path;
}

std::optional<DosPath> Drives::dos_path_of_host(const std::string& host_path) const {
    std::error_code ignored;
    // Links are resolved on both sides, so a directory reached through a link still matches its
    // mount's folder.
    const auto target = std::filesystem::weakly_canonical(host_path, ignored);
    const Mount* best = nullptr;
    std::size_t best_depth = 0;
    std::filesystem::path best_rest;
    for (const auto& mount : mounts_) {
        const auto root = std::filesystem::weakly_canonical(mount.host_directory, ignored);
        const auto rest = target.lexically_relative(root);
        // A leading ".." means the target is outside this mount; the mount's folder itself gives
        // ".".
        if (rest.empty() || *rest.begin() == "..") continue;
        const auto depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
        // Mounts may nest on the host. For /srv/zarn/d1/x, the mounts /srv/zarn and /srv/zarn/d1
        // have depths 3 and 4, counting the root, so the second wins and leaves "x". At equal
        // depth the earlier one stays.
        if (best == nullptr || depth > best_depth) {
            best = &mount;
            best_depth = depth;
            best_rest = rest;
        }
    }
    if (best == nullptr) return std::nullopt;
    DosPath result = best->prefix;
    for (const auto& part : best_rest) {
        if (part == ".") continue;
        // One name such as "proj.backup" rules out the whole path, as no DOS path could spell it.
        if (!is_valid_dos_name(part.string())) return std::nullopt;
        result.components.push_back(dos_upper(part.string()));
    }
    return result;
}

Drives& drives() {
    if (!process_drives) {
        process_drives.emplace(Drives::from_settings(
            platform::settings(), platform::system_directory(), host_working_directory()));
    }
    return *process_drives;
}

ScopedDrives::ScopedDrives(Drives replacement) : previous_(std::move(process_drives)) {
    process_drives.emplace(std::move(replacement));
}

// Nested guards must end in reverse order. If no drives existed before the guard, the empty value
// returns and the next drives() call builds them from the settings.
ScopedDrives::~ScopedDrives() { process_drives = std::move(previous_); }

}  // namespace zarn::dos
