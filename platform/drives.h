#pragma once
// The mount table: which host directory stands for which DOS path prefix, and
// the current drive and directories. This is the one place where DOS paths
// become host paths.
//
// "C:\ZARN" is the system directory. The diskette drives and any other prefix
// come from settings (DRIVE_A ... DRIVE_Z for whole drives, MOUNTS for deeper
// prefixes). Every name is looked up case-insensitively in its host
// directory, and no path leaves its mount: ".." stops at the drive's root,
// and whatever lies outside every mount does not exist.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_path.h"
#include "platform/host_io.h"

namespace zarn::platform {
class Settings;
}

namespace zarn::dos {

struct Mount {
    DosPath prefix;              // such as C:\ZARN or A:\ (components upper case)
    std::string host_directory;  // absolute host path
};

// Where a DOS path lies on the host.
struct HostLocation {
    DosPath dos;  // the absolute DOS path
    // The entry below its mount's folder as the host spells it (as the caller
    // did when absent): what every operation on it goes through, so that no
    // link on the way is followed, also one put there after this look.
    platform::BeneathPath beneath;
    // The same as host paths, for messages and comparisons.
    std::string host_path;         // the entry
    std::string parent_host_path;  // its directory; empty for a mount's root
    bool exists = false;
    bool is_mount_root = false;
};

class Drives {
public:
    // The first mount whose prefix is a drive root or the system directory
    // gives the starting drive; `current_directory` is a DOS path.
    Drives(std::vector<Mount> mounts, std::string_view current_directory);

    // The mounts of an installation: C:\ZARN on `system_dir`, DRIVE_x and
    // MOUNTS from the settings. The current directory is the DOS name of
    // `host_working_dir` when it lies in a mount, else C:\ZARN.
    static Drives from_settings(const platform::Settings& settings, const std::string& system_dir,
                                const std::string& host_working_dir);

    // Locates a path whose directories all exist. 0, or 3 when a directory
    // on the way is missing, is not a directory, lies outside every mount or
    // holds wildcards; 15 for a malformed drive.
    int locate(std::string_view dos_path, HostLocation& out) const;
    // As locate, for a path that must name an existing directory (else 3).
    int locate_directory(std::string_view dos_path, HostLocation& out) const;

    // Whether a symbolic link counts as an entry. Paths of files and
    // directories never see links, so that no name on a drive (a diskette
    // brought from elsewhere, say) leads out of it; a program to start may be
    // one, since the installation links the suite's programs into C:\ZARN.
    enum class Links { skip, follow };

    // The host name of `dos_name` in the directory, found
    // case-insensitively; none when absent. An exact spelling wins over
    // others.
    static std::optional<std::string> find_host_name(const platform::BeneathPath& directory,
                                                     std::string_view dos_name,
                                                     Links links = Links::skip);
    // The same in a host directory taken as it is.
    static std::optional<std::string> find_host_name(const std::string& host_directory,
                                                     std::string_view dos_name,
                                                     Links links = Links::skip);

    bool drive_is_mapped(char drive_letter) const;
    char current_drive() const { return current_drive_; }
    // The current directory of a drive (0 the current one, 1 A, 2 B ...), in
    // full DOS form such as "C:\ZARN". 0, or 15 for a drive with no mount.
    int get_current_directory(int drive, std::string& out) const;
    // Changes the current directory, and the current drive when the path
    // names one. 0, 3, or 15 for a drive with no mount.
    int change_directory(std::string_view dos_path);
    // True when the path is the current directory of its drive.
    bool is_current_directory(const DosPath& path) const;
    // Parses a path against the current directories (see parse_dos_path).
    int parse(std::string_view dos_path, DosPath& out) const;

    // The DOS path that stands for a host directory, if it lies in a mount
    // and every name on the way is a DOS name.
    std::optional<DosPath> dos_path_of_host(const std::string& host_path) const;

private:
    const Mount* mount_of(const DosPath& path) const;

    std::vector<Mount> mounts_;  // longest prefix first
    char current_drive_ = 'C';
    std::vector<DosPath> current_directories_;  // one per letter A..Z
};

// The drives of this process, made from the settings on first use.
Drives& drives();

// Installs other drives for the lifetime of the guard (tests).
class ScopedDrives {
public:
    explicit ScopedDrives(Drives replacement);
    ~ScopedDrives();
    ScopedDrives(const ScopedDrives&) = delete;
    ScopedDrives& operator=(const ScopedDrives&) = delete;

private:
    std::optional<Drives> previous_;
};

}  // namespace zarn::dos
