#include "engine/field_names.h"

#include <array>
#include <cstdlib>

namespace zarn::engine {

namespace {

constexpr int name_length = 10;
constexpr std::int32_t hash_modulus = 127;
constexpr std::int16_t first_chain_entry = 166;
constexpr std::int16_t last_chain_entry = 127;    // the lowest entry a chain may take
constexpr std::int16_t largest_home_field = 127;  // 128 and up mean a chain start
constexpr std::array<std::int32_t, name_length> weights{47, 43, 37, 23, 19, 17, 13, 11, 7, 5};

// The name's character codes, NUL-padded to 10.
std::array<std::int32_t, name_length> padded_codes(std::string_view name) {
    std::array<std::int32_t, name_length> p{};
    for (std::size_t i = 0; i < name.size() && i < p.size(); ++i) {
        p[i] = static_cast<unsigned char>(name[i]);
    }
    return p;
}

std::size_t own_length(std::string_view name) {
    return name.size() < name_length ? name.size() : name_length;
}

std::int32_t code_at(std::string_view name, std::size_t i) {
    return static_cast<unsigned char>(name[i]);
}

// p[at..at+3] as a little-endian signed 32-bit number.
std::int32_t signed32_at(const std::array<std::int32_t, name_length>& p, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(p[at + i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

// p[at..at+1] as a little-endian signed 16-bit number.
std::int32_t signed16_at(const std::array<std::int32_t, name_length>& p, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8)));
}

// A + B + C with the wrap-around of 32-bit arithmetic, read as signed.
std::int32_t wrapped_sum(std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::uint32_t sum = static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b) +
                              static_cast<std::uint32_t>(c);
    return static_cast<std::int32_t>(sum);
}

using NameFunction = std::int32_t (*)(std::string_view);
constexpr std::array<NameFunction, name_function_count> name_functions{
    HASHFIELDNAME1, HASHFIELDNAME2, HASHFIELDNAME3, HASHFIELDNAME4,
    HASHFIELDNAME5, HASHFIELDNAME6, HASHFIELDNAME7, HASHFIELDNAME8};

}  // namespace

std::int32_t HASHFIELDNAME1(std::string_view name) {
    const auto p = padded_codes(name);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < p.size(); i += 2) {
        sum = static_cast<std::uint16_t>(sum + p[i] + 256 * p[i + 1]);
    }
    return static_cast<std::int16_t>(sum) % hash_modulus;
}

std::int32_t HASHFIELDNAME2(std::string_view name) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < own_length(name); ++i) {
        sum += static_cast<std::int32_t>(name_length - i) * (code_at(name, i) - 47);
    }
    return sum % hash_modulus;
}

std::int32_t HASHFIELDNAME3(std::string_view name) {
    const auto p = padded_codes(name);
    return wrapped_sum(signed32_at(p, 0), signed32_at(p, 4), signed16_at(p, 8)) % hash_modulus;
}

std::int32_t HASHFIELDNAME4(std::string_view name) {
    const auto p = padded_codes(name);
    return wrapped_sum(signed32_at(p, 0), signed32_at(p, 6), signed16_at(p, 4)) % hash_modulus;
}

std::int32_t HASHFIELDNAME5(std::string_view name) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < own_length(name); ++i) sum += (code_at(name, i) - 47) * weights[i];
    return sum % hash_modulus;
}

std::int32_t HASHFIELDNAME6(std::string_view name) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < own_length(name); ++i) {
        sum += (code_at(name, i) - 47) * weights[name_length - 1 - i];
    }
    return sum % hash_modulus;
}

std::int32_t HASHFIELDNAME7(std::string_view name) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < own_length(name); ++i) sum += code_at(name, i) + weights[i];
    return sum % hash_modulus;
}

std::int32_t HASHFIELDNAME8(std::string_view name) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < own_length(name); ++i) sum += code_at(name, i) * weights[i];
    return sum % hash_modulus;
}

int home_entry(int function, std::string_view name) {
    return std::abs(name_functions[static_cast<std::size_t>(function - 1)](name));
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

bool MATCHFIELDSLOT(std::span<const DBFIELD> fields, std::int16_t field_number,
                    std::string_view name) {
    return field_number >= 1 && static_cast<std::size_t>(field_number) <= fields.size() &&
           fields[static_cast<std::size_t>(field_number - 1)].FIELDNM == name;
}

int look_up_name(const HASHTABLE& table, int function, bool plain_search,
                 std::span<const DBFIELD> fields, std::string_view name) {
    if (plain_search) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].FIELDNM == name) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    const std::int16_t held = table[static_cast<std::size_t>(home_entry(function, name))];
    if (held <= largest_home_field) return MATCHFIELDSLOT(fields, held, name) ? held : 0;
    // A chain: read downward until an empty entry, never below the chain area.
    for (int entry = held; entry >= last_chain_entry && table[static_cast<std::size_t>(entry)] != 0;
         --entry) {
        const std::int16_t field_number = table[static_cast<std::size_t>(entry)];
        if (MATCHFIELDSLOT(fields, field_number, name)) return field_number;
    }
    return 0;
}

}  // namespace zarn::engine
