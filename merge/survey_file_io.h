#pragma once
// The merge's files on the DOS drives: the survey files read through a
// buffer a few hundred cards long (so a file of any size streams, and the
// read-ahead of an interpolated period mostly moves within the buffer), and
// output written through a buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge/survey_io.h"
#include "platform/dos_file.h"

namespace zarn::merge {

class DosCardReader : public CardSource {
public:
    // Reads the open file from its start; `size` is its size in bytes.
    DosCardReader(dos::DosFile file, std::int64_t size);

    std::int64_t size() const override { return size_; }
    int read(common::CARD_REC& card, bool& got) override;
    int read_kind(std::uint8_t& kind, bool& got) override;
    std::int64_t position() const override;
    int seek(std::int64_t card) override;

private:
    int refill();
    // The next card's bytes in the buffer, refilled when it does not hold
    // them; null at the end of the file (or on a failure, in `result`).
    const std::uint8_t* next_card(int& result);

    dos::DosFile file_;
    std::int64_t size_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::int64_t buffer_offset_ = 0;  // the file offset of the buffer's first byte
    std::size_t buffered_ = 0;        // bytes in the buffer
    std::size_t cursor_ = 0;          // the next card's first byte in the buffer
    std::int64_t file_position_ = 0;  // where the file's next read starts
};

// The survey file pairs of a list of paths without extension: entry j with
// ".DAY" appended for the weekday pass, with ".END" for the weekend pass.
class DosSurveyFiles : public SurveyFiles {
public:
    explicit DosSurveyFiles(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    int count() const override { return static_cast<int>(entries_.size()); }
    std::string path(int file_number, Pass pass) const override;
    int open(int file_number, Pass pass, std::unique_ptr<CardSource>& out) override;

private:
    std::vector<std::string> entries_;
};

// Writes to an open file through a buffer; nothing reaches the file before
// the buffer is full or flushed.
class BufferedWriter : public OutputSink {
public:
    explicit BufferedWriter(dos::DosFile& file);

    int write(std::string_view bytes) override;
    int flush();

private:
    dos::DosFile& file_;
    std::string buffer_;
};

}  // namespace zarn::merge
