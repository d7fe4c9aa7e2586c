#pragma once
// The merge over bytes in memory: survey file pairs given as strings, and
// outputs collected in strings, for the tests and the fuzzer.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/typelist.h"
#include "merge/survey_io.h"

namespace zarn::merge::testing {

// A survey file's bytes, read a card at a time.
class ByteCardSource : public CardSource {
public:
    explicit ByteCardSource(const std::string& bytes) : bytes_(bytes) {}

    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    int read(common::CARD_REC& card, bool& got) override;
    int read_kind(std::uint8_t& kind, bool& got) override;
    std::int64_t position() const override;
    int seek(std::int64_t card) override;

private:
    const std::string& bytes_;
    std::size_t next_ = 0;
};

struct SurveyPair {
    std::string day;
    std::string end;
};

// Pairs named "PAIR1" ... in the progress; a pair without its bytes (none)
// is a missing file, which opens with code 2.
class MemorySurveyFiles : public SurveyFiles {
public:
    struct Entry {
        std::optional<std::string> day;
        std::optional<std::string> end;
    };

    explicit MemorySurveyFiles(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    explicit MemorySurveyFiles(const std::vector<SurveyPair>& pairs);

    int count() const override { return static_cast<int>(entries_.size()); }
    std::string path(int file_number, Pass pass) const override;
    int open(int file_number, Pass pass, std::unique_ptr<CardSource>& out) override;

private:
    std::vector<Entry> entries_;
};

class StringSink : public OutputSink {
public:
    int write(std::string_view bytes) override {
        bytes_.append(bytes);
        return 0;
    }
    std::string bytes_;
};

class MemoryOutputs : public MergeOutputs {
public:
    int open() override {
        ++opened;
        return 0;
    }
    OutputSink& analysis() override { return analysis_; }
    OutputSink& times() override { return times_; }
    int begin_remarks(int area, OutputSink*& report) override;
    int end_remarks(int area) override;

    const std::string& analysis_bytes() const { return analysis_.bytes_; }
    const std::string& time_bytes() const { return times_.bytes_; }
    // The report of area 1 to 10; none when it was never begun.
    std::optional<std::string> remarks(int area) const;
    // How often the outputs were opened; areas whose report was begun and
    // not ended.
    int opened = 0;
    int open_reports = 0;

private:
    StringSink analysis_;
    StringSink times_;
    std::array<std::optional<StringSink>, common::MAXWULK> reports_;
};

// The screen's progress as one text, and the beeps counted.
class RecordingConsole : public MergeConsole {
public:
    void write(std::string_view text) override { text_.append(text); }
    void beep() override { ++beeps_; }

    std::string text_;
    int beeps_ = 0;
};

}  // namespace zarn::merge::testing
