#pragma once
// Sets (or, given none, removes) an environment variable for one test and
// puts the old value back afterwards. Settings are read as ZARN_<KEY>
// variables, so this is how a test fixes one.

#include <optional>
#include <string>

namespace zarn::testing {

class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void apply(const std::optional<std::string>& value) const;

    const char* name_ = nullptr;
    std::optional<std::string> previous_;
};

}  // namespace zarn::testing
