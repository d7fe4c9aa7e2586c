/*
 * Creates a uniquely named host folder with one subfolder for the system directory and one for
 * each diskette drive, and installs these as the DOS drives. The file helpers take paths relative
 * to that folder and reach the host's files directly, without going through the DOS drives.
 * Destruction deletes the whole tree.
 */
#include "tests/support/temp_system.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zarn::testing {

namespace {

std::string make_temporary_root() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    for (const char* name : {"ZARN", "A", "B"})
        std::filesystem::create_directory(pattern + "/" + name);
    return pattern;
}

dos::Drives drives_below(const std::string& root) {
    std::vector<dos::Mount> mounts;
    // Only C:\ZARN is mapped on drive C, whereas A and B are mapped from their roots.
    mounts.push_back({dos::DosPath{'C', {"ZARN"}}, root + "/ZARN"});
    mounts.push_back({dos::DosPath{'A', {}}, root + "/A"});
    mounts.push_back({dos::DosPath{'B', {}}, root + "/B"});
    return dos::Drives(std::move(mounts), "C:\\ZARN");
}

}  // namespace

// The order of the members matters: the folders must exist and root_ be set before the paths and
// drives are derived from it.
TempSystem::TempSystem()
    : root_(make_temporary_root()),
      system_dir_(root_ + "/ZARN"),
      drive_a_(root_ + "/A"),
      drive_b_(root_ + "/B"),
      drives_(drives_below(root_)) {}

TempSystem::~TempSystem() {
    std::error_code ignored;
    // Read-only files and folders left by a test must not stop the clean-up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
        // A folder is visited before its contents, so the added rights take effect in time for the
        // walk to enter it.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    // Symbolic links are removed as links; the programs they lead to stay.
    std::filesystem::remove_all(root_, ignored);
}

std::string TempSystem::host(std::string_view relative) const {
    return root_ + "/" + std::string(relative);
}

void TempSystem::write_file(std::string_view relative, std::string_view contents) const {
    std::ofstream out(host(relative), std::ios::binary | std::ios::trunc);
    // Written by length and in binary, so zero bytes and line ends are kept as given.
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + host(relative));
}

std::string TempSystem::read_file(std::string_view relative) const {
    // A file that cannot be opened reads as an empty string, so a test that must tell missing from
    // empty needs exists().
    std::ifstream in(host(relative), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool TempSystem::exists(std::string_view relative) const {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return std::filesystem::exists(std::filesystem::symlink_status(host(relative), ignored));
}

void TempSystem::make_directory(std::string_view relative) const {
    // Missing parents are made too, and a folder already there is no error.
    std::filesystem::create_directories(host(relative));
}

std::vector<std::string> TempSystem::names(std::string_view relative) const {
    std::vector<std::string> found;
    // Throws if the folder cannot be opened, unlike read_file().
    for (const auto& entry : std::filesystem::directory_iterator(host(relative))) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace zarn::testing
