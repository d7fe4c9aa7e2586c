#pragma once
// Handing the shell's shared state record to the programs it starts.
//
// The shell keeps its GLOBALSREC in a memory file (memfd) that its children
// inherit. The record's location on a child's command line is two decimal
// numbers, as the shell's programs have always passed it: the first is the
// descriptor of the memory file (the "segment"), the second the record's
// offset in it. A child binds to the record only when every test of the
// binding rule holds, so a child started by hand, or given the numbers of
// another run, fails the test instead of reading stray memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/globals.h"

namespace zarn::common {

// The name the suite gives its memory file.
inline constexpr std::string_view SHARED_RECORD_NAME = "zarn-globals";

// The shell's side: the record in a memory file that children inherit,
// sealed at its size so that no child can shrink or grow it. It lives as
// long as the object (and so as long as the shell's run); nothing is left
// behind when the process ends.
class SharedRecord {
public:
    // An empty record (all bytes 0); none when the host refuses the memory.
    static std::optional<SharedRecord> create();
    ~SharedRecord();
    SharedRecord(SharedRecord&& other) noexcept;
    SharedRecord& operator=(SharedRecord&&) = delete;
    SharedRecord(const SharedRecord&) = delete;
    SharedRecord& operator=(const SharedRecord&) = delete;

    GLOBALSREC record() const;
    // "<descriptor> <offset>": the last two words of a child's command line.
    std::string location_text() const;

private:
    SharedRecord(int descriptor, std::uint8_t* mapping, std::size_t length);

    int descriptor_ = -1;
    std::uint8_t* mapping_ = nullptr;
    std::size_t length_ = 0;
};

// How a child's binding ended.
enum class BindResult {
    bound,
    words_missing,      // a location word is missing or empty
    not_a_number,       // a word is not a decimal number from 0 to 65535
    no_shared_record,   // the numbers lead to no sealed record of the shell
    check_words_differ  // a record, but a check word does not hold
};

// The child's side: applies the binding rule to the two location words. On
// `bound`, `out` views the shell's record in place for the rest of the run.
BindResult bind_shared_record(std::optional<std::string_view> segment_word,
                              std::optional<std::string_view> offset_word,
                              std::optional<GLOBALSREC>& out);

}  // namespace zarn::common
