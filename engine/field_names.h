#pragma once
// The field-name table of an open table: a hash of each field's name to its
// field number, so that a field is found by name with one name function call
// and, as a rule, one comparison.
//
// Home entries 0 to 126 are reached by a name's hash; chain entries 127 to
// 166 are handed out downward from 166 when names collide. Of eight name
// functions the one with the fewest collisions is kept for each table. The
// names of a table that does not fit this layout (more than 127 fields, or
// more than 40 chain entries needed) are found by a plain search of the field
// list instead; the answers are the same.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/tbxvar.h"

namespace zarn::engine {

inline constexpr int name_function_count = 8;

// A field name as the lookup compares it: its characters (at most 10),
// NUL-padded to 10 bytes held as two numbers, and its length, so that two
// names compare in three steps and a name is made without the heap.
struct NameKey {
    std::uint64_t head = 0;  // bytes 1 to 8, the first in the lowest place
    std::uint16_t tail = 0;  // bytes 9 and 10
    std::uint8_t length = 0;

    // The code of byte i (from 0), 0 after the name.
    std::int32_t code(std::size_t i) const {
        return static_cast<std::int32_t>(i < 8 ? (head >> (8 * i)) & 0xFF
                                               : (tail >> (8 * (i - 8))) & 0xFF);
    }
    friend bool operator==(const NameKey&, const NameKey&) = default;
};

// Bytes a to z of `bytes` turned into A to Z, all eight at once.
constexpr std::uint64_t upper_ascii(std::uint64_t bytes) {
    constexpr std::uint64_t low_seven = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t top_bits = 0x8080808080808080;
    const std::uint64_t seven = bytes & low_seven;
    const std::uint64_t from_a = seven + 0x1F1F1F1F1F1F1F1F;  // top bit: at least 'a'
    const std::uint64_t past_z = seven + 0x0505050505050505;  // top bit: beyond 'z'
    const std::uint64_t lower = from_a & ~past_z & ~bytes & top_bits;
    return bytes ^ (lower >> 2);  // the top bit moved to the case bit, 20h
}

// Loads `count` (1 to 8) bytes at `bytes` as a little-endian number, in at
// most two loads that may overlap, never reading past them.
inline std::uint64_t load_bytes(const char* bytes, std::size_t count) {
    const auto load = [bytes](std::size_t at, auto width) {
        decltype(width) value = 0;
        std::memcpy(&value, bytes + at, sizeof value);
        return std::uint64_t{value};
    };
    if (count >= 4) {
        return load(0, std::uint32_t{}) | (load(count - 4, std::uint32_t{}) << (8 * (count - 4)));
    }
    if (count >= 2) {
        return load(0, std::uint16_t{}) | (load(count - 2, std::uint16_t{}) << (8 * (count - 2)));
    }
    return count == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

// The key of `name` cut to 10 characters; with `upper`, a to z upper-cased
// as TB_UP does. Every field access makes one, so it is made inline, in
// registers: a name gathered byte by byte in memory and read back as a
// number would wait on the stores.
inline NameKey name_key(std::string_view name, bool upper = false) {
    constexpr std::size_t longest = 10;
    constexpr std::size_t head_size = sizeof(std::uint64_t);
    const std::size_t length = name.size() < longest ? name.size() : longest;
    NameKey key;
    key.length = static_cast<std::uint8_t>(length);
    if (length >= head_size) {
        std::memcpy(&key.head, name.data(), head_size);
        key.tail =
            static_cast<std::uint16_t>(load_bytes(name.data() + head_size, length - head_size));
    } else {
        key.head = load_bytes(name.data(), length);
    }
    if (upper) {
        key.head = upper_ascii(key.head);
        key.tail = static_cast<std::uint16_t>(upper_ascii(key.tail));
    }
    return key;
}

// The eight name functions: S rem 127, which keeps the sign of S. The
// callers take the absolute value. `name` has at most 10 characters.
std::int32_t HASHFIELDNAME1(std::string_view name);
std::int32_t HASHFIELDNAME2(std::string_view name);
std::int32_t HASHFIELDNAME3(std::string_view name);
std::int32_t HASHFIELDNAME4(std::string_view name);
std::int32_t HASHFIELDNAME5(std::string_view name);
std::int32_t HASHFIELDNAME6(std::string_view name);
std::int32_t HASHFIELDNAME7(std::string_view name);
std::int32_t HASHFIELDNAME8(std::string_view name);

// The home entry (0 to 126) of `name` under name function 1 to 8.
int home_entry(int function, std::string_view name);
int home_entry(int function, const NameKey& key);

struct NameTableBuild {
    int collisions = 0;
    bool fits = true;  // every field number and chain entry found its place
};

// One build of the table with `function` over the fields in field order.
// Entries that would fall outside the table are not written; the build then
// does not fit, and its collisions are still counted.
NameTableBuild build_name_table(std::span<const DBFIELD> fields, int function, HASHTABLE& table);

// The function that gives the fewest collisions, the lowest-numbered among
// equals.
int choose_name_function(std::span<const DBFIELD> fields);

// Whether the field that the entry value `field_number` names is called
// `key`; `keys` are the fields' names in field order.
bool MATCHFIELDSLOT(std::span<const NameKey> keys, std::int16_t field_number, const NameKey& key);

// The number (from 1) of the field called `key`, compared exactly; 0 when no
// field has that name. With `plain_search` the table is not used.
int find_name(const HASHTABLE& table, int function, bool plain_search,
              std::span<const NameKey> keys, const NameKey& key);
// The same over a field list and a name, as the list stores it.
int look_up_name(const HASHTABLE& table, int function, bool plain_search,
                 std::span<const DBFIELD> fields, std::string_view name);

}  // namespace zarn::engine
