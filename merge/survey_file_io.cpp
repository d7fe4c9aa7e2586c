/*
 * Streams fixed-size cards from a survey file through a buffer, opens the files of a numbered
 * pair, and collects output into large writes. In the reader, buffer_offset_ + cursor_ is the
 * logical position, while file_position_ tracks where the file itself stands; the two are
 * reconciled in refill, so a seek costs no file access by itself. BufferedWriter's owner has to
 * call flush after the last write, or the tail stays in memory.
 */
#include "merge/survey_file_io.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/typelist.h"
#include "platform/dos_codes.h"

namespace zarn::merge {

namespace {

constexpr std::size_t card_size = common::CARD_REC_SIZE;
// A whole number of cards, so a full buffer never ends inside one.
constexpr std::size_t cards_per_buffer = 256;
constexpr std::size_t writer_capacity = 64 * 1024;

}  // namespace

DosCardReader::DosCardReader(dos::DosFile file, std::int64_t size)
    : file_(std::move(file)), size_(size), buffer_(cards_per_buffer * card_size) {}

// Restarts the buffer at the logical position, dropping the cards already handed out. Success with
// buffered_ at 0 means the end of the file.
int DosCardReader::refill() {
    buffer_offset_ += static_cast<std::int64_t>(cursor_);
    cursor_ = 0;
    buffered_ = 0;
    if (file_position_ != buffer_offset_) {
        if (const int moved = file_.seek(buffer_offset_); moved != 0) return moved;
        file_position_ = buffer_offset_;
    }
    // Clamped at 0 because a seek may have gone past the end.
    const std::int64_t left = std::max<std::int64_t>(size_ - buffer_offset_, 0);
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer_.size())));
    if (wanted == 0) return 0;
    std::size_t got = 0;
    const int read = file_.read(buffer_.data(), wanted, &got);
    file_position_ += static_cast<std::int64_t>(got);
    buffered_ = got;
    return read;
}

const std::uint8_t* DosCardReader::next_card(int& result) {
    result = 0;
    if (buffered_ - cursor_ < card_size) {
        if ((result = refill()) != 0 || buffered_ == 0) return nullptr;
        // A file of two and a half cards yields two; the third call reads the remaining half again
        // from its start, finds it too short and reports it instead of a normal end.
        if (buffered_ < card_size) {
            result = dos::code::disk_read_error;
            return nullptr;
        }
    }
    // Points into buffer_, so it holds only until the next refill; read and read_kind copy from it
    // at once.
    const std::uint8_t* card = buffer_.data() + cursor_;
    cursor_ += card_size;
    return card;
}

int DosCardReader::read(common::CARD_REC& card, bool& got) {
    int result = 0;
    const std::uint8_t* bytes = next_card(result);
    got = bytes != nullptr;
    if (got) std::memcpy(card.bytes().data(), bytes, card_size);
    return result;
}

int DosCardReader::read_kind(std::uint8_t& kind, bool& got) {
    int result = 0;
    const std::uint8_t* bytes = next_card(result);
    got = bytes != nullptr;
    // Only the first byte is taken, but the cursor has moved a whole card, so read and read_kind
    // can be mixed freely.
    if (got) kind = bytes[0];
    return result;
}

std::int64_t DosCardReader::position() const {
    return (buffer_offset_ + static_cast<std::int64_t>(cursor_)) /
           static_cast<std::int64_t>(card_size);
}

int DosCardReader::seek(std::int64_t card) {
    const std::int64_t offset = card * static_cast<std::int64_t>(card_size);
    // With cards 256 to 511 buffered, seek(300) just sets the cursor 44 cards in. The end is
    // included: seek(512) leaves nothing unread, and the next read refills from there.
    if (offset >= buffer_offset_ &&
        offset <= buffer_offset_ + static_cast<std::int64_t>(buffered_)) {
        cursor_ = static_cast<std::size_t>(offset - buffer_offset_);
        return 0;
    }
    // Outside the buffer: the next read fills it from there.
    buffer_offset_ = offset;
    buffered_ = 0;
    cursor_ = 0;
    return 0;
}

std::string DosSurveyFiles::path(int file_number, Pass pass) const {
    return entries_[static_cast<std::size_t>(file_number - 1)] +
           (pass == Pass::weekday ? ".DAY" : ".END");
}

int DosSurveyFiles::open(int file_number, Pass pass, std::unique_ptr<CardSource>& out) {
    dos::DosFile file;
    if (const int opened = dos::open_file(path(file_number, pass), dos::OpenMode::read, file);
        opened != 0) {
        return opened;
    }
    std::int64_t size = 0;
    if (const int sized = file.size(size); sized != 0) return sized;
    out = std::make_unique<DosCardReader>(std::move(file), size);
    return 0;
}

BufferedWriter::BufferedWriter(dos::DosFile& file) : file_(file) {
    buffer_.reserve(writer_capacity);
}

int BufferedWriter::write(std::string_view bytes) {
    // Flushing before a large block goes straight to the file keeps the bytes in order.
    if (buffer_.size() + bytes.size() > writer_capacity) {
        if (const int flushed = flush(); flushed != 0) return flushed;
    }
    if (bytes.size() >= writer_capacity) return file_.write(bytes);
    buffer_.append(bytes);
    return 0;
}

int BufferedWriter::flush() {
    if (buffer_.empty()) return 0;
    const int written = file_.write(buffer_);
    // Emptied even when the write failed, so the returned code is the one sign that these bytes
    // were not all written.
    buffer_.clear();
    return written;
}

}  // namespace zarn::merge
