#include "engine/field_names.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace zarn::engine {

namespace {

constexpr int name_length = 10;
constexpr std::int32_t hash_modulus = 127;
constexpr std::int16_t first_chain_entry = 166;
constexpr std::int16_t last_chain_entry = 127;    // the lowest entry a chain may take
constexpr std::int16_t largest_home_field = 127;  // 128 and up mean a chain start
constexpr std::array<std::int32_t, name_length> weights{47, 43, 37, 23, 19, 17, 13, 11, 7, 5};

using Codes = std::array<std::int32_t, name_length>;

// Bytes at..at+3 of the key as a little-endian signed 32-bit number.
std::int32_t signed32_at(const NameKey& key, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(key.code(at + i)) << (8 * i);
    return static_cast<std::int32_t>(value);
}

// Bytes at..at+1 of the key as a little-endian signed 16-bit number.
std::int32_t signed16_at(const NameKey& key, std::size_t at) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(key.code(at) | (key.code(at + 1) << 8)));
}

// A + B + C with the wrap-around of 32-bit arithmetic, read as signed.
std::int32_t wrapped_sum(std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::uint32_t sum = static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b) +
                              static_cast<std::uint32_t>(c);
    return static_cast<std::int32_t>(sum);
}

// Sums of weighted codes over the name's own characters: as the codes after
// its length are 0, the sum of weight x code over all ten places; the terms
// that subtract 47 or add a weight at each own place come from the sums of
// the first `length` weights. Straight from the key's two numbers, so that
// no byte goes through memory.
std::int32_t weighted_codes(const NameKey& key, const Codes& weight) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < weight.size(); ++i) sum += weight[i] * key.code(i);
    return sum;
}

constexpr Codes descending{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};  // 11 - i for i = 1 to 10
constexpr Codes backward_weights{5, 7, 11, 13, 17, 19, 23, 37, 43, 47};
constexpr Codes ones{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The sums of the first 0 to 10 weights.
using WeightSums = std::array<std::int32_t, name_length + 1>;
constexpr WeightSums sums_of(const Codes& weight) {
    WeightSums sums{};
    for (std::size_t i = 0; i < weight.size(); ++i) sums[i + 1] = sums[i] + weight[i];
    return sums;
}
constexpr WeightSums descending_sums = sums_of(descending);
constexpr WeightSums weight_sums = sums_of(weights);
constexpr WeightSums backward_sums = sums_of(backward_weights);

// S of name function 1 to 8 (the caller takes S rem 127).
std::int32_t name_sum(int function, const NameKey& key) {
    const std::size_t length = key.length;
    switch (function) {
        case 1: {
            // The five 16-bit words of the padded name, added modulo 65536.
            std::uint64_t words = key.head;
            std::uint16_t sum = key.tail;
            for (int i = 0; i < 4; ++i, words >>= 16) {
                sum = static_cast<std::uint16_t>(sum + (words & 0xFFFF));
            }
            return static_cast<std::int16_t>(sum);
        }
        case 2:
            return weighted_codes(key, descending) - 47 * descending_sums[length];
        case 3:
            return wrapped_sum(signed32_at(key, 0), signed32_at(key, 4), signed16_at(key, 8));
        case 4:
            return wrapped_sum(signed32_at(key, 0), signed32_at(key, 6), signed16_at(key, 4));
        case 5:
            return weighted_codes(key, weights) - 47 * weight_sums[length];
        case 6:
            return weighted_codes(key, backward_weights) - 47 * backward_sums[length];
        case 7:
            return weighted_codes(key, ones) + weight_sums[length];
        default:
            return weighted_codes(key, weights);
    }
}

std::int32_t name_function(int function, std::string_view name) {
    return name_sum(function, name_key(name)) % hash_modulus;
}

}  // namespace

std::int32_t HASHFIELDNAME1(std::string_view name) { return name_function(1, name); }
std::int32_t HASHFIELDNAME2(std::string_view name) { return name_function(2, name); }
std::int32_t HASHFIELDNAME3(std::string_view name) { return name_function(3, name); }
std::int32_t HASHFIELDNAME4(std::string_view name) { return name_function(4, name); }
std::int32_t HASHFIELDNAME5(std::string_view name) { return name_function(5, name); }
std::int32_t HASHFIELDNAME6(std::string_view name) { return name_function(6, name); }
std::int32_t HASHFIELDNAME7(std::string_view name) { return name_function(7, name); }
std::int32_t HASHFIELDNAME8(std::string_view name) { return name_function(8, name); }

int home_entry(int function, std::string_view name) {
    return std::abs(name_function(function, name));
}

int home_entry(int function, const NameKey& key) {
    return std::abs(name_sum(function, key) % hash_modulus);
}

NameTableBuild build_name_table(std::span<const DBFIELD> fields, int function, HASHTABLE& table) {
    table.fill(0);
    NameTableBuild build;
    int next_chain = first_chain_entry;
    const auto place = [&](int entry, int value) {
        if (entry >= last_chain_entry) {
            table[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(value);
        } else {
            build.fits = false;
        }
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int field_number = static_cast<int>(i) + 1;
        if (field_number > largest_home_field) build.fits = false;
        const int home = home_entry(function, fields[i].FIELDNM);
        const std::int16_t held = table[static_cast<std::size_t>(home)];
        if (held == 0) {
            table[static_cast<std::size_t>(home)] = static_cast<std::int16_t>(field_number);
        } else if (held > largest_home_field) {
            ++build.collisions;
            place(next_chain, field_number);
            next_chain -= 1;
        } else {
            ++build.collisions;
            if (next_chain - 1 >= last_chain_entry) {
                table[static_cast<std::size_t>(home)] = static_cast<std::int16_t>(next_chain);
            }
            place(next_chain, held);
            place(next_chain - 1, field_number);
            next_chain -= 2;
        }
    }
    return build;
}

int choose_name_function(std::span<const DBFIELD> fields) {
    HASHTABLE scratch{};
    int best_function = 1;
    int fewest = MAXFLDSPERDBF;
    for (int function = 1; function <= name_function_count; ++function) {
        const int collisions = build_name_table(fields, function, scratch).collisions;
        if (collisions < fewest) {
            fewest = collisions;
            best_function = function;
        }
    }
    return best_function;
}

bool MATCHFIELDSLOT(std::span<const NameKey> keys, std::int16_t field_number, const NameKey& key) {
    return field_number >= 1 && static_cast<std::size_t>(field_number) <= keys.size() &&
           keys[static_cast<std::size_t>(field_number - 1)] == key;
}

int find_name(const HASHTABLE& table, int function, bool plain_search,
              std::span<const NameKey> keys, const NameKey& key) {
    if (plain_search) {
        const auto found = std::find(keys.begin(), keys.end(), key);
        return found == keys.end() ? 0 : static_cast<int>(found - keys.begin()) + 1;
    }
    const std::int16_t held = table[static_cast<std::size_t>(home_entry(function, key))];
    if (held <= largest_home_field) return MATCHFIELDSLOT(keys, held, key) ? held : 0;
    // A chain: read downward until an empty entry, never below the chain area.
    for (int entry = held; entry >= last_chain_entry && table[static_cast<std::size_t>(entry)] != 0;
         --entry) {
        const std::int16_t field_number = table[static_cast<std::size_t>(entry)];
        if (MATCHFIELDSLOT(keys, field_number, key)) return field_number;
    }
    return 0;
}

int look_up_name(const HASHTABLE& table, int function, bool plain_search,
                 std::span<const DBFIELD> fields, std::string_view name) {
    // A name longer than a field's can hold no field.
    if (name.size() > name_length) return 0;
    std::vector<NameKey> keys;
    for (const DBFIELD& field : fields) keys.push_back(name_key(field.FIELDNM));
    return find_name(table, function, plain_search, keys, name_key(name));
}

}  // namespace zarn::engine
