#pragma once
// The lines the survey schedule report builds its blocks in.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace zarn::schedule {

// A line of the block being built: a string of at most 255 characters, as
// the printer buffer's lines always were; what would run past that is cut
// off. A report holds thousands of pieces, so they are written in place
// rather than built up as strings.
class PrintLine {
public:
    static constexpr std::size_t MAXLENGTH = 255;

    // A text of a size known beforehand, such as a label.
    template <std::size_t size>
    void assign(const std::array<char, size>& text) {
        static_assert(size <= MAXLENGTH);
        std::memcpy(chars_.data(), text.data(), size);
        length_ = size;
    }
    void append(std::string_view text) {
        const std::size_t count = std::min(text.size(), MAXLENGTH - length_);
        std::memcpy(chars_.data() + length_, text.data(), count);
        length_ += count;
    }
    // The next `count` characters of the line, blanks for the caller to fill
    // in place; fewer when the line is full.
    std::span<char> extend(std::size_t count) {
        const std::size_t added = std::min(count, MAXLENGTH - length_);
        char* const start = chars_.data() + length_;
        std::memset(start, ' ', added);
        length_ += added;
        return {start, added};
    }
    std::string_view text() const { return {chars_.data(), length_}; }

private:
    std::array<char, MAXLENGTH> chars_{};
    std::size_t length_ = 0;
};

}  // namespace zarn::schedule
