#pragma once
// What the merge reads and writes, apart from where the bytes live: the
// survey files of the selected pairs, card by card, and the outputs, record
// by record. The program works on DOS files (survey_file_io.h); the tests
// and the fuzzer give the same merge bytes in memory. Every operation
// returns 0 or the DOS or run-time code of its failure.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/typelist.h"

namespace zarn::merge {

// The two passes of every area: the weekday files (".DAY"), then the
// weekend files (".END").
enum class Pass { weekday, weekend };

// One survey file opened for reading, a card at a time.
class CardSource {
public:
    virtual ~CardSource() = default;

    // The file's size in bytes.
    virtual std::int64_t size() const = 0;
    // The next card: 0 with `got` true, or 0 with `got` false at the end of
    // the file; 100 for a card cut short by the end; else the read's code.
    virtual int read(common::CARD_REC& card, bool& got) = 0;
    // The same for the next card's kind byte alone, for a walk through the
    // file that looks at nothing else.
    virtual int read_kind(std::uint8_t& kind, bool& got) = 0;
    // Where the next read starts, in cards, and a move back there.
    virtual std::int64_t position() const = 0;
    virtual int seek(std::int64_t card) = 0;
};

// The selected survey file pairs, numbered from 1.
class SurveyFiles {
public:
    virtual ~SurveyFiles() = default;

    virtual int count() const = 0;
    // The file's path, as the progress shows it.
    virtual std::string path(int file_number, Pass pass) const = 0;
    // Opens the file anew, reading from its first card.
    virtual int open(int file_number, Pass pass, std::unique_ptr<CardSource>& out) = 0;
};

// An output file, written in order.
class OutputSink {
public:
    virtual ~OutputSink() = default;

    virtual int write(std::string_view bytes) = 0;
};

// The merge's outputs: the load-factor analysis file and the survey time
// file for the whole merge, and the remark report of each area, written
// during the area's two passes.
class MergeOutputs {
public:
    virtual ~MergeOutputs() = default;

    // Makes the analysis and time files ready for writing; called once, when
    // the pairs have been accepted, before anything is written.
    virtual int open() = 0;
    virtual OutputSink& analysis() = 0;
    virtual OutputSink& times() = 0;
    // The report of area 1 to 10: begun before the area's weekday pass and
    // ended after its weekend pass, before the next area begins.
    virtual int begin_remarks(int area, OutputSink*& report) = 0;
    virtual int end_remarks(int area) = 0;
};

// The merge's screen: its progress as running text, and its beeps.
class MergeConsole {
public:
    virtual ~MergeConsole() = default;

    virtual void write(std::string_view text) = 0;
    virtual void beep() = 0;
};

}  // namespace zarn::merge
