// write_crntproj: stores a current project and printer in "CrntProj.dbf" of
// the system directory (ZARN_SYSTEM_DIR) with WRITECRNTPROJINFO, for the
// interoperation script that reads the table back.
//
//   write_crntproj PROJNUM PROJDIR PROJWULK PROJNAME DISTNAME DIVNAME T|F
//                  PRINTERNAME ON OFF
//
// ON and OFF are the control strings' bytes as decimal numbers separated by
// commas ("27,15"), or empty. A failed write shows its message box; run with
// ZARN_SCREEN=headless and no key script, the wait for a key ends the program
// with a non-zero exit code instead of leaving it waiting.
//
// Exit status: 0 done; 2 a command line that is not understood.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/current_project.h"
#include "common/globals.h"

namespace {

namespace common = zarn::common;

constexpr int exit_usage = 2;
constexpr int argument_count = 10;

template <typename Number>
std::optional<Number> number_of(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "27,15" as the bytes 27 and 15; none when a part is not a byte.
std::optional<std::string> bytes_of(std::string_view list) {
    std::string bytes;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const auto value = number_of<unsigned>(list.substr(0, comma));
        if (!value || *value > 255) return std::nullopt;
        bytes += static_cast<char>(*value);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return bytes;
}

int usage() {
    std::fputs(
        "usage: write_crntproj PROJNUM PROJDIR PROJWULK PROJNAME DISTNAME DIVNAME T|F "
        "PRINTERNAME ON OFF\n",
        stderr);
    return exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != argument_count + 1) return usage();
    const std::string_view selected = argv[7];
    const auto projnum = number_of<std::int32_t>(argv[1]);
    const auto on = bytes_of(argv[9]);
    const auto off = bytes_of(argv[10]);
    if (!projnum || !on || !off || (selected != "T" && selected != "F")) return usage();

    common::PROJINFO project;
    project.PROJNUM = *projnum;
    project.PROJDIR = argv[2];
    project.PROJWULK = argv[3];
    project.PROJNAME = argv[4];
    project.DISTNAME = argv[5];
    project.DIVNAME = argv[6];
    project.PRINTERSELECTED = selected == "T";
    common::PRINTINFO printer{argv[8], *on, *off};

    common::OwnedGlobals globals;
    globals.view().set_CRNTPROJ(project);
    globals.view().set_CRNTPRINTER(printer);
    common::WRITECRNTPROJINFO(globals.view());
    return 0;
}
