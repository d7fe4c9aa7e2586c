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

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/tbxvar.h"

namespace zarn::engine {

inline constexpr int name_function_count = 8;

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

// Whether the field that the entry value `field_number` names is called `name`.
bool MATCHFIELDSLOT(std::span<const DBFIELD> fields, std::int16_t field_number,
                    std::string_view name);

// The number (from 1) of the field called `name`, compared exactly; 0 when no
// field has that name. With `plain_search` the table is not used.
int look_up_name(const HASHTABLE& table, int function, bool plain_search,
                 std::span<const DBFIELD> fields, std::string_view name);

}  // namespace zarn::engine
