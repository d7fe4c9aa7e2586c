#include <limits>
#include <vector>

#include "engine/dbfctrl.h"
#include "platform/dos_codes.h"

namespace zarn::engine {

namespace {

// A token is a serial number of this run, never given twice, above the
// place that its table holds among the open tables: a handle is looked up
// by its place and answers only while its own serial is there.
constexpr unsigned place_bits = 8;
constexpr std::uint32_t most_open_tables = 1u << place_bits;
constexpr std::uint32_t last_serial = std::numeric_limits<std::uint32_t>::max() >> place_bits;

struct Place {
    std::uint32_t token = 0;
    std::unique_ptr<DBFCTRL> control;
};

// The open tables of this process. The engine is used from one thread, as
// its callers are.
struct Registry {
    std::vector<Place> places;
    std::uint32_t last_serial = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

DBFCTRL* find_table(DFILE table) {
    const std::vector<Place>& places = registry().places;
    const std::uint32_t place = table.token & (most_open_tables - 1);
    if (table.is_nil() || place >= places.size() || places[place].token != table.token) {
        return nullptr;
    }
    DBFCTRL* control = places[place].control.get();
    return control->ID == TBEVALID ? control : nullptr;
}

std::int16_t register_table(std::unique_ptr<DBFCTRL> control, DFILE& out) {
    Registry& record = registry();
    if (record.last_serial == last_serial) return TBEMEMERR;
    std::size_t place = 0;
    while (place < record.places.size() && record.places[place].control != nullptr) ++place;
    if (place == most_open_tables) return dos::code::too_many_open_files;
    if (place == record.places.size()) record.places.emplace_back();
    const std::uint32_t token = (++record.last_serial << place_bits) | place;
    record.places[place] = Place{token, std::move(control)};
    out = DFILE{token};
    return SUCCESS;
}

void release_table(DFILE table) {
    std::vector<Place>& places = registry().places;
    const std::uint32_t place = table.token & (most_open_tables - 1);
    if (place < places.size() && places[place].token == table.token) places[place] = Place{};
}

}  // namespace zarn::engine
