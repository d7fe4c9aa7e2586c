// A program of the headless presenter's tests, built on platform/ alone. Row
// 1 of its screen says "probe depth D" (D its first argument, 0 without);
// row 2 lists the keys it has read. On 'c' it starts PROBE.EXE of the
// current directory with the argument D + 1, shows on row 3 how the start
// went and reads on; on 'q' it ends with exit code 0, on 'e' with run-time
// error 101.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_exec.h"
#include "platform/presenter.h"
#include "platform/runtime_error.h"
#include "platform/video.h"

namespace {

void write_row(int row, std::string_view text) {
    for (int column = 0; column < zarn::bios::screen_columns; ++column) {
        const auto index = static_cast<std::size_t>(column);
        const char c = index < text.size() ? text[index] : ' ';
        zarn::bios::write_cell(row, column, {static_cast<std::uint8_t>(c)});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int depth = argc > 1 ? std::atoi(argv[1]) : 0;
    write_row(0, "probe depth " + std::to_string(depth));
    std::string keys;
    for (;;) {
        const int code = zarn::platform::presenter().read_key({});
        if (code == 'q') return 0;
        if (code == 'e') zarn::platform::runtime_error_end(101);
        keys += code >= ' ' && code <= '~' ? static_cast<char>(code) : '?';
        write_row(1, "read: " + keys);
        if (code != 'c') continue;
        int exit_code = -1;
        const int result =
            zarn::dos::start_program("PROBE.EXE", {std::to_string(depth + 1)}, exit_code);
        write_row(2,
                  "child: start " + std::to_string(result) + ", exit " + std::to_string(exit_code));
    }
}
