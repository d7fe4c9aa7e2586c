#include <limits>
#include <unordered_map>

#include "engine/dbfctrl.h"

namespace zarn::engine {

namespace {

// The open tables of this process, by token. The engine is used from one
// thread, as its callers are.
struct Registry {
    std::unordered_map<std::uint32_t, std::unique_ptr<DBFCTRL>> open;
    std::uint32_t last_token = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

DBFCTRL* find_table(DFILE table) {
    if (table.is_nil()) return nullptr;
    const auto& open = registry().open;
    const auto found = open.find(table.token);
    if (found == open.end() || found->second->ID != TBEVALID) return nullptr;
    return found->second.get();
}

std::int16_t register_table(std::unique_ptr<DBFCTRL> control, DFILE& out) {
    Registry& record = registry();
    if (record.last_token == std::numeric_limits<std::uint32_t>::max()) return TBEMEMERR;
    const std::uint32_t token = ++record.last_token;
    record.open.emplace(token, std::move(control));
    out = DFILE{token};
    return SUCCESS;
}

void release_table(DFILE table) { registry().open.erase(table.token); }

}  // namespace zarn::engine
