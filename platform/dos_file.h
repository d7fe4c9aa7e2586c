#pragma once
// Files and directories as DOS gave them to programs: open, read, write,
// seek, truncate, close, erase, rename, make and remove directories, the
// current directory, file attributes, and region locks (function 5Ch).
// Paths are DOS paths (see drives.h); results are DOS or run-time codes
// (see dos_codes.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::platform {
struct BeneathPath;
}

namespace zarn::dos {

// File attribute bits.
namespace attribute {
inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume_label = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
inline constexpr std::uint8_t shareable = 0x80;
}  // namespace attribute

enum class OpenMode { read, write, read_write };

// An open file. Move-only; closes itself when destroyed.
class DosFile {
public:
    DosFile() = default;
    ~DosFile();
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    bool is_open() const { return fd_ >= 0; }

    // Reads up to `count` bytes at the file position; `got` (when given)
    // receives how many came. 0 when all came, 100 when fewer did (the end of
    // the file), 103 when not open, else the failure's code.
    int read(void* buffer, std::size_t count, std::size_t* got = nullptr);
    // Writes all `count` bytes. 0, 101 when fewer were written (a full disk),
    // 105 when opened for reading only, 103 when not open.
    int write(const void* buffer, std::size_t count);
    int write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // The same at `position`, leaving the file position as it was: one host
    // call where a seek and a read or write took two.
    int read_at(std::int64_t position, void* buffer, std::size_t count, std::size_t* got = nullptr);
    int write_at(std::int64_t position, const void* buffer, std::size_t count);
    int seek(std::int64_t position);
    int position(std::int64_t& out);
    int size(std::int64_t& out);
    // Cuts the file at the current position.
    int truncate();
    // Flushes what was written to the disk (before a replace_file, say). 0,
    // 103 when not open, else the failure's code (101 ...).
    int sync();
    // 0, or 103 when not open; the file is closed either way.
    int close();

    // Locks a byte range against every other handle, of this program or
    // another: 0, or 33 when another handle holds part of it or this handle
    // already holds it. Unlock takes exactly a range this handle locked:
    // 0, or 33.
    int lock_region(std::uint32_t offset, std::uint32_t length);
    int unlock_region(std::uint32_t offset, std::uint32_t length);

private:
    friend int open_host_file(const platform::BeneathPath&, int, OpenMode, DosFile&);
    struct Region {
        std::uint32_t offset;
        std::uint32_t length;
    };

    int fd_ = -1;
    OpenMode mode_ = OpenMode::read;
    std::vector<Region> locked_;
};

// Reads everything from the file position to the end of the file into
// `contents`. 0, or the code of a failed read (the bytes read before it are
// in `contents`).
int read_rest(DosFile& file, std::string& contents);

// Creates the file, or empties an existing one, and opens it for reading and
// writing. 3 when its directory is missing, 5 when it is read-only or a
// directory.
int create_file(std::string_view path, DosFile& out);
// Opens an existing file. 2 when it is missing, 3 when its directory is, 5
// for a directory or for writing to a read-only file.
int open_file(std::string_view path, OpenMode mode, DosFile& out);

// 0, 2 when missing, 5 for a read-only file or a directory.
int erase_file(std::string_view path);
// Renames (moves within a drive) a file or directory. Never replaces: 5 when
// the new name exists; 17 across drives; 2 or 3 when the old one is missing.
int rename_file(std::string_view from, std::string_view to);

// Puts the file `from` in place of the file `to` in one step, replacing `to`
// when it exists: a reader sees the old file or the new one, never a mix. The
// caller writes and syncs `from` first (a temporary name in the same
// directory). 0; 17 across drives; 2 or 3 when `from` is missing; 5 when `to`
// is a directory or read-only; else the failure's code, nothing moved.
int replace_file(std::string_view from, std::string_view to);
// Writes `contents` as the whole file `path` through a hidden temporary name
// and replace_file's one step, so that a failure at any point leaves the old
// file whole. 0; 3 when the directory is missing; 5 when `path` is a
// directory or read-only; else the failing step's code (101 for a full disk).
int write_whole_file(std::string_view path, std::string_view contents);

// Creates a new, empty file in the directory of `beside` (the directory part
// of that path; `beside` itself need not exist) under a DOS name that no
// entry there has: "~Z", six hexadecimal digits, ".TMP". `temporary` receives
// its path, the directory spelled as in `beside`; `out` is open for reading
// and writing. 0; 3 when the directory is missing; else the failure's code.
int create_temporary_file(std::string_view beside, std::string& temporary, DosFile& out);
// Whether `dos_name` (a name, no directory) has the form of those temporary
// names, in any case. Searches report such files as hidden (dos_find.h), so
// no list of the user's files shows them.
bool is_temporary_name(std::string_view dos_name);
// Erases every temporary file in the directory `directory` (a DOS path such
// as "A:\" or "C:\ZARN\PROJ1\SeasData"): what a run that was cut off left
// there. An operation that writes through temporaries calls this before it
// makes its own, which is safe because one system runs on an installation at
// a time. 0, or the first failure's code (the others are still erased).
int remove_stale_temporaries(std::string_view directory);
// The bytes still free on the disk that holds the directory of `beside` (as
// create_temporary_file takes it), what DOS's "get disk free space" told. 0;
// 3 when the directory is missing; else the failure's code.
int disk_free_space(std::string_view beside, std::uint64_t& bytes);
// Flushes a file that was written by name (by another routine's handle) to
// the disk. 0, or the code of the failed open, sync or close.
int sync_file(std::string_view path);
// Writes the file `path` whole through a temporary file of its directory, for
// a writer that reaches its file by a DOS name (the table engine, say):
// `write` is given the temporary's path, fills the file there (it exists,
// empty) and returns 0 or its failure's code; the temporary is then synced
// to the disk and put in place of `path` by replace_file. A failure at any
// step erases the temporary and leaves the old `path` whole. 0; 3 or 5 as
// write_whole_file, before `write` is called; else the first failure's code.
int write_through_temporary(std::string_view path,
                            const std::function<int(std::string_view temporary)>& write);

// 0, 3, or 5 when the name exists.
int make_directory(std::string_view path);
// 0, 3 when missing, 5 when not empty (or a mount's root), 16 when current.
int remove_directory(std::string_view path);
// See Drives: 0, 3, 15.
int change_directory(std::string_view path);
// 0 current drive, 1 A, 2 B ...: "C:\ZARN". 0 or 15.
int get_current_directory(int drive, std::string& out);

// The attribute bits of a file or directory: directory, read-only (no write
// permission for its owner), archive for every file. 0, 2 or 3.
int get_attributes(std::string_view path, std::uint8_t& out);
// Sets the read-only bit (the host's write permission). The other bits have
// no host counterpart and are accepted without effect. 0, 2 or 3.
int set_attributes(std::string_view path, std::uint8_t attributes);

}  // namespace zarn::dos
