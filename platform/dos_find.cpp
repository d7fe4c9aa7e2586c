#include "platform/dos_find.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/host_io.h"

namespace zarn::dos {

namespace {

constexpr std::size_t base_width = 8;
constexpr std::size_t extension_width = 3;

// The 11 characters of a directory entry's name: base and extension, each
// blank-filled to its width.
using NameFields = std::array<char, base_width + extension_width>;

// Writes `part` into the field at `field`, upper case, cut to `width`. In a
// pattern a "*" turns the rest of the field into "?" and ends it.
void fill_field(std::string_view part, bool is_pattern, char* field, std::size_t width) {
    for (std::size_t i = 0; i < width && i < part.size(); ++i) {
        if (is_pattern && part[i] == '*') {
            std::fill(field + i, field + width, '?');
            return;
        }
        const char c = part[i];
        field[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

NameFields fields_of(std::string_view name, bool is_pattern) {
    NameFields fields;
    fields.fill(' ');
    // "." and ".." stand in a directory as they are, dots in the base field.
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), fields.begin());
        return fields;
    }
    const auto dot = name.find('.');
    fill_field(name.substr(0, dot), is_pattern, fields.data(), base_width);
    if (dot != std::string_view::npos) {
        fill_field(name.substr(dot + 1), is_pattern, fields.data() + base_width, extension_width);
    }
    return fields;
}

// The attribute bits that keep an entry out of a search whose mask lacks them.
constexpr std::uint8_t selective_bits =
    attribute::hidden | attribute::system | attribute::directory;

bool is_selected(std::uint8_t attributes, std::uint8_t mask) {
    return (attributes & selective_bits & ~mask) == 0;
}

// A host time as DOS packs it. DOS dates begin in 1980 and end in 2107.
void pack_time(std::time_t host_time, FoundEntry& entry) {
    std::tm local{};
    if (::localtime_r(&host_time, &local) == nullptr || local.tm_year < 80) {
        entry.date = (1 << 5) | 1;
        entry.time = 0;
        return;
    }
    if (local.tm_year > 207) {
        entry.date = static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
        entry.time = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    entry.date = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) |
                                            ((local.tm_mon + 1) << 5) | local.tm_mday);
    entry.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                            (std::min(local.tm_sec, 59) / 2));
}

std::uint32_t clamped_size(off_t size) {
    constexpr off_t largest = std::numeric_limits<std::uint32_t>::max();
    return size < 0 ? 0 : static_cast<std::uint32_t>(std::min(size, largest));
}

// The code for a failed look at a directory that was there a moment ago.
int code_of_listing_failure(int errno_value) {
    if (errno_value == ENOENT || errno_value == ENOTDIR) return code::path_not_found;
    return code_from_errno(errno_value);
}

// A host entry that matched, before duplicates of one DOS name are dropped.
struct Candidate {
    FoundEntry entry;
    bool spelled_as_dos = false;  // the host spells it as DOS shows it
};

// Collects the entries of `host_directory` whose DOS names match `name_pattern`
// and whose attributes pass `mask`, sorted by name; two host spellings of one
// DOS name give one entry, the one spelled as DOS shows it if there is one.
int collect_entries(const platform::BeneathPath& directory, std::string_view name_pattern,
                    std::uint8_t mask, std::vector<FoundEntry>& found) {
    std::vector<std::string> names;
    if (platform::host_io().list_directory(directory, names) != 0) {
        return code_of_listing_failure(errno);
    }
    std::vector<Candidate> candidates;
    for (const auto& host_name : names) {
        std::string dos_name = dos_name_of_host(host_name);
        if (dos_name.empty() || !wildcard_matches(name_pattern, dos_name)) continue;
        struct stat info {};
        if (platform::host_io().stat(directory / host_name, info) != 0) {
            if (errno == ENOENT) continue;  // removed since the listing
            return code_from_errno(errno);
        }
        FoundEntry entry;
        if (S_ISDIR(info.st_mode)) {
            entry.attributes = attribute::directory;
        } else if (S_ISREG(info.st_mode)) {
            entry.attributes = attribute::archive;
            if ((info.st_mode & S_IWUSR) == 0) entry.attributes |= attribute::read_only;
            if (is_temporary_name(dos_name)) entry.attributes |= attribute::hidden;
            entry.size = clamped_size(info.st_size);
        } else {
            continue;  // links, sockets, FIFOs and devices are no DOS files
        }
        if (!is_selected(entry.attributes, mask)) continue;
        pack_time(info.st_mtime, entry);
        const bool spelled_as_dos = host_name == dos_name;
        entry.name = std::move(dos_name);
        candidates.push_back({std::move(entry), spelled_as_dos});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.entry.name != b.entry.name) return a.entry.name < b.entry.name;
        return a.spelled_as_dos && !b.spelled_as_dos;
    });
    for (auto& candidate : candidates) {
        if (!found.empty() && found.back().name == candidate.entry.name) continue;
        found.push_back(std::move(candidate.entry));
    }
    return code::success;
}

// "." and ".." of a directory below a drive's root, both with its own time.
int add_dot_entries(const platform::BeneathPath& directory, std::string_view name_pattern,
                    std::uint8_t mask, std::vector<FoundEntry>& found) {
    if (!is_selected(attribute::directory, mask)) return code::success;
    struct stat info {};
    if (platform::host_io().stat(directory, info) != 0) {
        return code_of_listing_failure(errno);
    }
    for (const char* name : {".", ".."}) {
        if (!wildcard_matches(name_pattern, name)) continue;
        FoundEntry entry;
        entry.name = name;
        entry.attributes = attribute::directory;
        pack_time(info.st_mtime, entry);
        found.push_back(std::move(entry));
    }
    return code::success;
}

}  // namespace

bool wildcard_matches(std::string_view pattern, std::string_view name) {
    const NameFields wanted = fields_of(pattern, true);
    const NameFields given = fields_of(name, false);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] != '?' && wanted[i] != given[i]) return false;
    }
    return true;
}

std::string dos_name_of_host(std::string_view host_name) {
    return is_valid_dos_name(host_name) ? dos_upper(host_name) : std::string();
}

int DirectorySearch::first(std::string_view pattern, std::uint8_t mask, FoundEntry& out) {
    found_.clear();
    next_index_ = 0;

    // The directory part keeps its last separator ("C:\" stays the root); a
    // pattern without one searches the current directory of its drive.
    std::string_view directory = ".";
    std::string_view name_pattern = pattern;
    if (const auto separator = pattern.find_last_of("\\/"); separator != std::string_view::npos) {
        directory = pattern.substr(0, separator + 1);
        name_pattern = pattern.substr(separator + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
        directory = pattern.substr(0, 2);
        name_pattern = pattern.substr(2);
    }
    if (has_wildcards(directory)) return code::path_not_found;

    HostLocation location;
    if (const int result = drives().locate_directory(directory, location);
        result != code::success) {
        // DOS gave "path not found" for a search on a drive that is not there.
        return result == code::invalid_drive ? code::path_not_found : result;
    }

    std::vector<FoundEntry> found;
    if (!location.dos.components.empty()) {
        if (const int result = add_dot_entries(location.beneath, name_pattern, mask, found);
            result != code::success) {
            return result;
        }
    }
    if (const int result = collect_entries(location.beneath, name_pattern, mask, found);
        result != code::success) {
        return result;
    }
    if (found.empty()) return code::no_more_files;
    found_ = std::move(found);
    return next(out);
}

int DirectorySearch::next(FoundEntry& out) {
    if (next_index_ >= found_.size()) return code::no_more_files;
    out = found_[next_index_++];
    return code::success;
}

}  // namespace zarn::dos
