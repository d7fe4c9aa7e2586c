#pragma once
// How a routine called by the report programs receives its arguments.

#include <cstdint>

namespace zarn::reports {

// The callers' argument service: the arguments of one call, by position.
class ArgumentSource {
public:
    virtual ~ArgumentSource() = default;

    // The argument at a position (from 1) as an integer; 0 for an argument
    // that is missing or not a number.
    virtual std::int32_t integer(int position) = 0;
};

}  // namespace zarn::reports
