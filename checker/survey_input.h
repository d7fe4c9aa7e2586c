#pragma once
// The survey file as a DOS text file read line by line, in blocks, with the
// end-of-file test DOS programs had: the file ends at its physical end or
// before a Ctrl-Z (1Ah), and nothing after a Ctrl-Z is ever read.
//
// A line ends with CR LF or with a lone LF (files typed in host editors);
// any other CR is a character of the line. A last line without a line end
// is a line; a read at the end gives the empty line. At most LINELEN
// characters of a line are kept, the rest is skipped up to its line end, so
// no line is ever longer and memory never grows with the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/survey_records.h"
#include "platform/dos_file.h"

namespace zarn::checker {

class SurveyInput {
public:
    // The size of one read.
    static constexpr std::size_t block_size = 64 * 1024;

    // Opens the file for reading: 0, or the code of the failed open.
    int open(std::string_view path);
    bool is_open() const { return file_.is_open(); }
    void close();

    // True at the end of the file or before a Ctrl-Z, and from then on.
    // May read the next block; a failed read ends the program (DISKERROR).
    bool at_end();
    // Reads the next line into `line` (without its line end). A failed read
    // ends the program (DISKERROR).
    void read_line(TEXTLINE& line);

private:
    // Reads the next block; false at the end of the file.
    bool fill();
    // Adds the bytes of one stretch of a line to it, as far as there is
    // room, noting whether the last of them was a CR that was kept.
    void take(TEXTLINE& line, const char* bytes, std::size_t count);

    dos::DosFile file_;
    std::string name_;
    std::vector<char> block_;
    std::size_t next_ = 0;       // the next byte of the block to read
    std::size_t filled_ = 0;     // the bytes the block holds
    std::int64_t unread_ = 0;    // the bytes of the file past the block
    bool ended_ = false;         // the end-of-file test has come true
    bool kept_cr_last_ = false;  // the byte before a line end was a kept CR
};

}  // namespace zarn::checker
