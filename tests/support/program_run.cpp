/*
 * Prepares and starts a program in a temporary installation, then reads what it did from the
 * transcript file. The environment is set by the object's members for its whole life, so several
 * runs can share it; each start reads the key script and adds to the transcript as they then
 * stand. The readers parse the transcript afresh on every call.
 */
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/dos_exec.h"
#include "platform/drives.h"

namespace zarn::testing {

namespace {

constexpr int rows_per_screen = 25;
constexpr std::size_t screen_width = 80;

// The characters of a UTF-8 text: the bytes that do not continue another.
std::size_t characters_in(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // Continuation bytes have the form 10xxxxxx. "é" is C3 A9: C3 masks to C0 and counts, A9
        // masks to 80 and does not, giving one character.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line end at the very end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Screen::row(int r) const {
    // at() throws for a row the block does not have, row 0 included.
    std::string text = rows.at(static_cast<std::size_t>(r - 1));
    const std::size_t shown = characters_in(text);
    // Filled by characters, not bytes: ten three-byte characters take 30 bytes yet still need 70
    // blanks.
    if (shown < screen_width) text.append(screen_width - shown, ' ');
    return text;
}

ProgramRun::ProgramRun(const TempSystem& system, std::optional<std::string> printer)
    : system_(system), printer_("ZARN_PRINTER", std::move(printer)) {}

void ProgramRun::link_program(const std::string& program, std::string_view name) const {
    const std::string link = system_.host("ZARN/" + std::string(name));
    std::error_code ignored;
    // create_symlink throws if the name is taken. remove deletes the link itself, not the program
    // it leads to.
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(program, link);
}

void ProgramRun::write_keys(std::string_view script) const {
    system_.write_file("keys.txt", script);
}

void ProgramRun::clear_transcript() const { system_.write_file("transcript.txt", ""); }

int ProgramRun::start(std::string_view dos_name, const std::vector<std::string>& words) const {
    int exit_code = -1;
    // A failure here marks the test as failed but does not stop the start.
    EXPECT_EQ(dos::drives().change_directory("C:\\ZARN"), 0);
    if (dos::start_program(dos_name, words, exit_code) != 0) return -1;
    return exit_code;
}

int ProgramRun::run(std::string_view dos_name, const std::vector<std::string>& words,
                    std::string_view script) const {
    write_keys(script);
    clear_transcript();
    return start(dos_name, words);
}

std::string ProgramRun::transcript() const { return system_.read_file("transcript.txt"); }

std::vector<Screen> ProgramRun::screens() const {
    const std::vector<std::string> lines = lines_of(transcript());
    std::vector<Screen> result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("--- ")) continue;
        Screen screen;
        // The name lies between the four-character mark and the last " (": in "--- SETUP (" that
        // is found at 9, so 9 - 4 = 5 characters, "SETUP".
        screen.program = lines[i].substr(4, lines[i].rfind(" (") - 4);
        // A block cut off by the end of the transcript keeps just the rows it has.
        for (int row = 1; row <= rows_per_screen && i + row < lines.size(); ++row) {
            screen.rows.push_back(lines[i + static_cast<std::size_t>(row)]);
        }
        result.push_back(std::move(screen));
    }
    return result;
}

int ProgramRun::beeps() const {
    int count = 0;
    for (const std::string& line : lines_of(transcript())) {
        if (line == "*** beep") ++count;
    }
    return count;
}

}  // namespace zarn::testing
