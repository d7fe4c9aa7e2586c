#pragma once
// The check report file: a DOS text file of the report's lines, each ended
// by CR LF, written through a buffer of 64 KB. A failure shows at the write
// that fills the buffer, at a sync or at the close, and comes back as its
// code.

#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace zarn::checker {

class ReportFile {
public:
    static constexpr std::size_t buffer_size = 64 * 1024;

    // Creates the file anew (an existing one is emptied): 0, or the code.
    int create(std::string_view path);
    bool is_open() const { return file_.is_open(); }
    const std::string& name() const { return name_; }

    // Adds a line: 0, or the code of the write that emptied the buffer.
    int write_line(std::string_view line);
    // Writes what the buffer holds and flushes the file to the disk, so that
    // the lines so far are there whatever happens next: 0, or the code of the
    // first failure.
    int sync();
    // Writes what the buffer holds and closes the file, which is closed
    // whatever happens: 0, or the code of the first failure.
    int close();

private:
    int flush();

    dos::DosFile file_;
    std::string name_;
    std::string buffer_;
};

}  // namespace zarn::checker
