/*
 * Moves the test process into its own mount namespace, then mounts a size-limited tmpfs on the
 * given folder. Each step that the host refuses ends as a text in why_not_ instead of an
 * exception, and the destructor unmounts only what was mounted.
 */
#include "tests/support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace zarn::testing {

namespace {

bool write_proc(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    // Closing flushes the text, so a write the kernel refuses shows in the stream's state.
    file.close();
    return static_cast<bool>(file);
}

// Enters a mount namespace of this process's own, once; mounts in it are
// kept from the host's (private propagation). An empty string, or why not.
std::string own_mount_namespace() {
    // Runs once per process; later disks get the same result, a failure included.
    static const std::string entered = [] {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Read before the unshare: in a new user namespace the ids are unmapped until uid_map
            // and gid_map are written.
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                return std::string("no mount namespace: ") + std::strerror(errno);
            }
            // An unprivileged process must deny setgroups before it may write gid_map. Each map
            // covers one id: for user 1000 it reads "0 1000 1".
            if (!write_proc("/proc/self/setgroups", "deny") ||
                !write_proc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !write_proc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
                return std::string("no user namespace mapping");
            }
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("mounts not private: ") + std::strerror(errno);
        }
        return std::string();
    }();
    return entered;
}

}  // namespace

SmallDisk::SmallDisk(const std::string& host_folder, std::size_t bytes) : folder_(host_folder) {
    why_not_ = own_mount_namespace();
    if (!why_not_.empty()) return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_not_ = std::string("no tmpfs mount: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Detaching works even while a file on the disk is still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace zarn::testing
