#pragma once
// File names and files as the programs expect of the toolkit. Paths are DOS
// paths (platform/drives.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn::toolkit {

// True when the file exists (a directory does not count).
bool EXIST(std::string_view path);
// "C:\ZARN\PROJ1\SITE1.LFA": FILE_NAME "SITE1", FILE_EXT "LFA" (no dot, ""
// without one), FILE_DIRECTORY "\ZARN\PROJ1". The directory never carries the
// drive (callers address it on the current drive) nor a trailing backslash,
// except the lone "\" of the root ("\" for "A:\X"); "" without a directory
// part ("X.DAT", "A:X.DAT"). Separators are "\" or "/".
std::string FILE_NAME(std::string_view path);
std::string FILE_EXT(std::string_view path);
std::string FILE_DIRECTORY(std::string_view path);

// Results of COPYFILE.
namespace copy_result {
inline constexpr int done = 0;
inline constexpr int same_file = 1;
inline constexpr int source_not_opened = 2;
inline constexpr int target_not_created = 3;
inline constexpr int short_write = 4;
}  // namespace copy_result

// What COPYFILE tests before it copies: 0 when copying cannot destroy the
// source (the target is another host file, or none yet); otherwise the
// result COPYFILE gives without copying: same_file when both names lead to
// one host file, source_not_opened or target_not_created when a file's
// identity cannot be read.
int copy_target_check(std::string_view from, std::string_view to);

// Each block is one read and one write, and on a disk the kernel's write
// path costs per call: 64 KiB blocks keep a copy within a few times a plain
// read of the file, where blocks of 2 KiB spent most of it in calls. Nothing
// a caller sees depends on the size: a failed copy is short whatever it
// managed to write.
inline constexpr std::size_t copy_block_size = 64 * 1024;

// Copies a file in blocks of copy_block_size, replacing the target. "Same
// file" is decided on the host files themselves, so a file is never copied
// onto itself under another spelling of its name. A short write (or a read error
// in the middle, reported as one) leaves the partial target in place for the
// caller to deal with.
int COPYFILE(std::string_view from, std::string_view to);

bool PRINTER_READY();

}  // namespace zarn::toolkit
