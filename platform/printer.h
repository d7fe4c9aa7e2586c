#pragma once
// The printer on the first parallel port. The setting PRINTER names the host
// file, device or FIFO that stands for it; bytes are appended raw.

#include <string_view>

namespace zarn::dos {

// True when the printer could be opened for writing now, without waiting:
// the setting names something, and (for a FIFO) a reader is there.
bool printer_ready();

// Appends the bytes to the printer. 0, or 160 (device write fault) when it
// is not ready or the write fails.
int printer_write(std::string_view bytes);

}  // namespace zarn::dos
