/*
 * Collects report lines in memory and writes them out in large pieces, so a successful write_line
 * does not mean the line is on the disk; only sync or close brings out the rest.
 */
#include "checker/report_file.h"

#include "platform/dos_codes.h"

namespace zarn::checker {

namespace {

constexpr std::string_view line_end = "\r\n";

}  // namespace

int ReportFile::create(std::string_view path) {
    if (is_open()) close();
    buffer_.clear();
    buffer_.reserve(buffer_size);
    name_ = std::string(path);
    return dos::create_file(path, file_);
}

int ReportFile::flush() {
    const int written = file_.write(buffer_);
    // What failed to go out is not tried again: the program ends on it.
    buffer_.clear();
    return written;
}

int ReportFile::write_line(std::string_view line) {
    buffer_.append(line);
    buffer_.append(line_end);
    // The line is added whole before the test, so the buffer can pass 64 KB by part of a line.
    return buffer_.size() >= buffer_size ? flush() : dos::code::success;
}

int ReportFile::sync() {
    if (!is_open()) return dos::code::file_not_open;
    if (!buffer_.empty()) {
        if (const int flushed = flush(); flushed != dos::code::success) return flushed;
    }
    return file_.sync();
}

int ReportFile::close() {
    if (!is_open()) return dos::code::file_not_open;
    const int flushed = buffer_.empty() ? dos::code::success : flush();
    // The file is closed even when the flush failed; the flush's code then takes precedence.
    const int closed = file_.close();
    return flushed != dos::code::success ? flushed : closed;
}

}  // namespace zarn::checker
