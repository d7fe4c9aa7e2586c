#pragma once
// A small disk for whole-program tests: a tmpfs of a few KiB mounted on a
// host folder (a diskette drive's) while the object lives, so that the
// programs a test starts meet a real full disk, with the kernel's own free
// room. The mount is made in a mount namespace of the test process's own
// (entered once, with a user namespace where the process lacks the
// privilege), so it never outlives the process nor shows outside it.

#include <cstddef>
#include <string>

namespace zarn::testing {

class SmallDisk {
public:
    SmallDisk(const std::string& host_folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when the host allows no such mount; why_not() then says why, for
    // the test to skip with.
    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_not_;
};

}  // namespace zarn::testing
