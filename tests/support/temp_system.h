#pragma once
// A fresh installation in a temporary host folder for one test: a system
// directory (C:\ZARN) and two diskette drives (A:\ and B:\), installed as the
// process's drives while the object lives, removed with everything in it
// afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"

namespace zarn::testing {

class TempSystem {
public:
    TempSystem();
    ~TempSystem();
    TempSystem(const TempSystem&) = delete;
    TempSystem& operator=(const TempSystem&) = delete;

    const std::string& root() const { return root_; }              // the temporary folder
    const std::string& system_dir() const { return system_dir_; }  // C:\ZARN
    const std::string& drive_a() const { return drive_a_; }        // A:\ .
    const std::string& drive_b() const { return drive_b_; }        // B:\ .

    // Host files below the temporary folder, by a path relative to it.
    std::string host(std::string_view relative) const;
    void write_file(std::string_view relative, std::string_view contents) const;
    std::string read_file(std::string_view relative) const;
    bool exists(std::string_view relative) const;
    void make_directory(std::string_view relative) const;
    // The host names in a folder, hidden ones too, sorted.
    std::vector<std::string> names(std::string_view relative) const;

private:
    std::string root_;
    std::string system_dir_;
    std::string drive_a_;
    std::string drive_b_;
    dos::ScopedDrives drives_;
};

}  // namespace zarn::testing
