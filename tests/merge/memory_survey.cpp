/*
 * Feeds the merge from strings and collects its reports in strings. A file number and pass select
 * an entry, whose bytes a card source then walks with one byte offset shared by reading and
 * seeking. The source refers to the entry's string without copying it, so the MemorySurveyFiles
 * must outlive each source it opens.
 */
#include "tests/merge/memory_survey.h"

#include <cstring>

#include "platform/dos_codes.h"

namespace zarn::merge::testing {

int ByteCardSource::read(common::CARD_REC& card, bool& got) {
    got = false;
    if (next_ >= bytes_.size()) return 0;
    // A tail shorter than a card is an error, not the end. The offset stays put, so reading again
    // gives the same error.
    if (bytes_.size() - next_ < common::CARD_REC_SIZE) return dos::code::disk_read_error;
    std::memcpy(card.bytes().data(), bytes_.data() + next_, common::CARD_REC_SIZE);
    next_ += common::CARD_REC_SIZE;
    got = true;
    return 0;
}

int ByteCardSource::read_kind(std::uint8_t& kind, bool& got) {
    got = false;
    if (next_ >= bytes_.size()) return 0;
    if (bytes_.size() - next_ < common::CARD_REC_SIZE) return dos::code::disk_read_error;
    kind = static_cast<std::uint8_t>(bytes_[next_]);
    // The whole card is passed over, so a following read gets the next card, not this one.
    next_ += common::CARD_REC_SIZE;
    got = true;
    return 0;
}

std::int64_t ByteCardSource::position() const {
    return static_cast<std::int64_t>(next_ / common::CARD_REC_SIZE);
}

int ByteCardSource::seek(std::int64_t card) {
    next_ = static_cast<std::size_t>(card) * common::CARD_REC_SIZE;
    return 0;
}

MemorySurveyFiles::MemorySurveyFiles(const std::vector<SurveyPair>& pairs) {
    for (const SurveyPair& pair : pairs) entries_.push_back({pair.day, pair.end});
}

std::string MemorySurveyFiles::path(int file_number, Pass pass) const {
    return "PAIR" + std::to_string(file_number) + (pass == Pass::weekday ? ".DAY" : ".END");
}

int MemorySurveyFiles::open(int file_number, Pass pass, std::unique_ptr<CardSource>& out) {
    // Files count from 1; at() throws for 0 or a number past the last pair.
    const Entry& entry = entries_.at(static_cast<std::size_t>(file_number - 1));
    const std::optional<std::string>& bytes = pass == Pass::weekday ? entry.day : entry.end;
    if (!bytes) return dos::code::file_not_found;
    out = std::make_unique<ByteCardSource>(*bytes);
    return 0;
}

int MemoryOutputs::begin_remarks(int area, OutputSink*& report) {
    std::optional<StringSink>& sink = reports_.at(static_cast<std::size_t>(area - 1));
    // Beginning an area again drops its earlier text.
    sink.emplace();
    report = &*sink;
    ++open_reports;
    return 0;
}

int MemoryOutputs::end_remarks(int) {
    --open_reports;
    return 0;
}

std::optional<std::string> MemoryOutputs::remarks(int area) const {
    const std::optional<StringSink>& sink = reports_.at(static_cast<std::size_t>(area - 1));
    if (!sink) return std::nullopt;
    return sink->bytes_;
}

}  // namespace zarn::merge::testing
