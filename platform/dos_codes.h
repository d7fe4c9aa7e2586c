#pragma once
// Result codes as DOS and the Pascal run time reported them. 0 is success;
// 1 to 99 are DOS error codes, 100 and up the run time's input/output and
// device errors. Every operation of platform/ returns one of these.

namespace zarn::dos {

namespace code {
inline constexpr int success = 0;
inline constexpr int invalid_function = 1;
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int invalid_handle = 6;
inline constexpr int not_enough_memory = 8;
inline constexpr int invalid_environment = 10;
inline constexpr int invalid_format = 11;
inline constexpr int invalid_drive = 15;
inline constexpr int current_directory = 16;
inline constexpr int not_same_device = 17;
inline constexpr int no_more_files = 18;
inline constexpr int lock_violation = 33;
// The run time's codes.
inline constexpr int disk_read_error = 100;
inline constexpr int disk_write_error = 101;
inline constexpr int file_not_open = 103;
inline constexpr int file_not_open_for_input = 104;
inline constexpr int file_not_open_for_output = 105;
inline constexpr int disk_write_protected = 150;
inline constexpr int drive_not_ready = 152;
inline constexpr int device_write_fault = 160;
inline constexpr int device_read_fault = 161;
}  // namespace code

// What a failed host call was doing, where one errno means different things.
enum class HostAction { read, write, other };

// The code DOS (or the run time, for input and output) gave for the failure
// that the host reports as this errno value.
int code_from_errno(int errno_value, HostAction action = HostAction::other);

}  // namespace zarn::dos
