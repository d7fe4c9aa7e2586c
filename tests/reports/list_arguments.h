#pragma once
// An argument service over a fixed list, as a report program's run time
// would pass one call's arguments, which also counts what was fetched.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "reports/arguments.h"

namespace zarn::testing {

// One argument: a number, or std::nullopt for one that is not a number.
using Argument = std::optional<std::int32_t>;

class ListArguments : public reports::ArgumentSource {
public:
    explicit ListArguments(std::vector<Argument> arguments) : arguments_(std::move(arguments)) {}

    std::int32_t integer(int position) override {
        fetched_.push_back(position);
        if (position < 1 || position > static_cast<int>(arguments_.size())) return 0;
        return arguments_[position - 1].value_or(0);
    }

    // The positions asked for, in order.
    const std::vector<int>& fetched() const { return fetched_; }

private:
    std::vector<Argument> arguments_;
    std::vector<int> fetched_;
};

}  // namespace zarn::testing
