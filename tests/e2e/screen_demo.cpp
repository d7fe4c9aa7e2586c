// A small program for the end-to-end test of the terminal presenter: it draws
// a double box with a title into the video memory, shows the codes of the
// keys it reads, hands the terminal to a child shell on 'c', and ends when
// 'q' is typed.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/presenter.h"
#include "platform/terminal_handover.h"
#include "platform/video.h"

namespace {

constexpr std::uint8_t box_attribute = 0x1E;  // yellow on blue
constexpr int box_top = 2;
constexpr int box_left = 10;
constexpr int box_bottom = 8;
constexpr int box_right = 69;
constexpr int keys_row = 5;
constexpr std::size_t keys_shown = 5;

void write_text(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (const char c : text) {
        zarn::bios::write_cell(row, column++, {static_cast<std::uint8_t>(c), attribute});
    }
}

// One row of the box: its left edge, the inside, its right edge.
std::string box_row(std::uint8_t left, std::uint8_t inside, std::uint8_t right) {
    const auto width = static_cast<std::size_t>(box_right - box_left - 1);
    return static_cast<char>(left) + std::string(width, static_cast<char>(inside)) +
           static_cast<char>(right);
}

void draw_double_box() {
    write_text(box_top, box_left, box_row(201, 205, 187), box_attribute);  // ╔═╗
    for (int row = box_top + 1; row < box_bottom; ++row) {
        write_text(row, box_left, box_row(186, ' ', 186), box_attribute);  // ║ ║
    }
    write_text(box_bottom, box_left, box_row(200, 205, 188), box_attribute);  // ╚═╝
    constexpr std::string_view title = " Zarn screen demo ";
    const int width = box_right - box_left + 1;
    write_text(box_top, box_left + (width - static_cast<int>(title.size())) / 2, title,
               box_attribute);
    write_text(box_top + 1, box_left + 2, "Type keys; q ends.", box_attribute);
}

void show_keys(const std::deque<int>& codes) {
    std::string line = "Last keys:";
    for (const int code : codes) line += "  key " + std::to_string(code);
    line.resize(static_cast<std::size_t>(box_right - box_left - 3), ' ');
    write_text(keys_row, box_left + 2, line, box_attribute);
}

// Lends the terminal to a shell that prints a line and waits for Enter, as
// the menu shell lends it to the programs it starts.
void run_child() {
    zarn::platform::release_terminal();
    char shell[] = "sh";
    char option[] = "-c";
    char line[] = "echo child runs; read answer";
    char* arguments[] = {shell, option, line, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, shell, nullptr, nullptr, arguments, environ) == 0) {
        waitpid(child, nullptr, 0);
    }
    zarn::platform::resume_terminal();
}

}  // namespace

int main() {
    auto& presenter = zarn::platform::presenter();
    auto& video = zarn::bios::video();
    video.set_mode(zarn::bios::mode_co80);
    video.set_cursor_shape({zarn::bios::hidden_cursor_line, 0});
    draw_double_box();
    std::deque<int> codes;
    show_keys(codes);
    while (true) {
        const int code = presenter.read_key({});
        if (code == 'q') break;
        if (code == 'c') {
            run_child();
            continue;
        }
        codes.push_back(code);
        if (codes.size() > keys_shown) codes.pop_front();
        show_keys(codes);
    }
    return 0;
}
