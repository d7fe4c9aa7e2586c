// bind_probe: a child of the hand-off tests. It applies the binding rule of
// the shared record to the last two words of its command line (none when it
// has fewer than two) and writes to "bind.txt" in its working directory how
// the rule ended: "bound <PROJNAME of the record>", or the failure's name.
// Bound, it also writes CRNTMENU 42 into the record, so that the test sees
// the child work on the shell's record in place. Exit code: 0, or 1 when
// the file cannot be written.

#include <fstream>
#include <optional>
#include <string_view>

#include "common/globals.h"
#include "common/shared_record.h"

namespace {

namespace common = zarn::common;

constexpr std::int16_t menu_written = 42;

std::string_view name_of(common::BindResult result) {
    switch (result) {
        case common::BindResult::bound:
            return "bound";
        case common::BindResult::words_missing:
            return "words_missing";
        case common::BindResult::not_a_number:
            return "not_a_number";
        case common::BindResult::no_shared_record:
            return "no_shared_record";
        case common::BindResult::check_words_differ:
            return "check_words_differ";
    }
    return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string_view> segment;
    std::optional<std::string_view> offset;
    if (argc >= 3) {
        segment = argv[argc - 2];
        offset = argv[argc - 1];
    }
    std::optional<common::GLOBALSREC> record;
    const common::BindResult result = common::bind_shared_record(segment, offset, record);

    std::ofstream out("bind.txt");
    out << name_of(result);
    if (result == common::BindResult::bound) {
        out << " " << record->CRNTPROJ().PROJNAME;
        record->set_CRNTMENU(menu_written);
    }
    out << "\n";
    return out ? 0 : 1;
}
