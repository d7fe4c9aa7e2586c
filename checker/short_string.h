#pragma once
// The checker's length-counted strings of a fixed capacity: a line as read
// (at most 255 characters) and a checked line, message line or ruler (at
// most 76). They live in place, so reading and checking a line allocates
// nothing, and nothing put in them can outgrow them: what does not fit is
// cut off.
//
// Past its text a string holds blanks, as far again as its capacity, so
// that a cut of columns (TLSUBSTR) anywhere in it reads blanks past the
// text without a test of the text's length.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarn::checker {

template <std::size_t Capacity>
class ShortString {
    static_assert(Capacity <= 255, "the length is one byte");

public:
    static constexpr std::size_t capacity = Capacity;

    constexpr ShortString() { chars_.fill(' '); }
    // The text's first `capacity` characters.
    constexpr explicit ShortString(std::string_view text) : ShortString() { assign(text); }

    constexpr std::size_t size() const { return length_; }
    constexpr bool empty() const { return length_ == 0; }
    constexpr std::string_view view() const { return {chars_.data(), length_}; }
    // `count` characters from index `first` (from 0), blanks past the text;
    // the caller keeps first + count within twice the capacity.
    constexpr std::string_view window(std::size_t first, std::size_t count) const {
        return {chars_.data() + first, count};
    }
    // Character `index` (from 0); a blank past the text.
    constexpr char operator[](std::size_t index) const { return chars_[index]; }

    constexpr void assign(std::string_view text) {
        const std::size_t kept = std::min(text.size(), Capacity);
        std::copy_n(text.data(), kept, chars_.data());
        blank_from(kept);
    }
    // Adds what fits of `text` at the end.
    constexpr void append(std::string_view text) {
        const std::size_t kept = std::min(text.size(), Capacity - length_);
        std::copy_n(text.data(), kept, chars_.data() + length_);
        length_ = static_cast<std::uint8_t>(length_ + kept);
    }
    // Drops the last character.
    constexpr void pop_back() {
        if (length_ > 0) chars_[--length_] = ' ';
    }
    // Blanks are appended until the text is `size` long (never past the
    // capacity); the blanks are there already.
    constexpr void pad_to(std::size_t size) {
        length_ =
            static_cast<std::uint8_t>(std::max<std::size_t>(length_, std::min(size, Capacity)));
    }
    // Sets character `index` (from 0) of the text; an index past the text
    // changes nothing.
    constexpr void set(std::size_t index, char character) {
        if (index < length_) chars_[index] = character;
    }

    constexpr bool operator==(const ShortString& other) const { return view() == other.view(); }
    constexpr bool operator==(std::string_view other) const { return view() == other; }

private:
    // Blanks what lay past a new length of `size` up to the old one.
    constexpr void blank_from(std::size_t size) {
        std::fill(chars_.data() + size, chars_.data() + std::max<std::size_t>(size, length_), ' ');
        length_ = static_cast<std::uint8_t>(size);
    }

    std::array<char, 2 * Capacity> chars_{};
    std::uint8_t length_ = 0;
};

}  // namespace zarn::checker
