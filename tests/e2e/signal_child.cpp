// signal_child: a program the shell starts (installed as Setup) in the
// end-to-end test of the terminal's signal keys. It writes each event as a
// line to its terminal and to the file named by ZARN_SIGNAL_CHILD_LOG, and
// reads lines from the terminal until one says "end".
//
// Started with the choice word 1 it keeps the handling it started with, so
// that Ctrl+C ends it. With 2 it catches SIGINT and notes it, and notes each
// SIGCONT, so that it lives through Ctrl+C and Ctrl+Z. Its first line names
// those of SIGINT, SIGQUIT and SIGTSTP whose handling it started with at
// their default:
//
//   child 1: running, default INT QUIT TSTP
//   child 2: interrupt caught
//   child 2: continued
//   child 2: ended

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/default_signals.h"

namespace {

int log_descriptor = -1;
char choice = '?';

// A line is short enough for one write to the terminal or the log; a
// signal handler may write.
void write_once(int descriptor, const char* bytes, std::size_t length) {
    [[maybe_unused]] const ssize_t written = ::write(descriptor, bytes, length);
}

// "child N: <event>" on a line of its own, in the log and on the terminal.
void note(const char* event) {
    char line[128] = "child ?: ";
    line[6] = choice;
    std::size_t length = std::string_view(line).size();
    for (const char* c = event; *c != '\0' && length < sizeof line - 2; ++c) line[length++] = *c;
    if (log_descriptor >= 0) {
        line[length] = '\n';
        write_once(log_descriptor, line, length + 1);
    }
    line[length++] = '\r';
    line[length++] = '\n';
    write_once(STDOUT_FILENO, line, length);
}

void on_interrupt(int) { note("interrupt caught"); }
void on_continue(int) { note("continued"); }

void catch_signal(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

// True once a line "end" has been read; false at the end of the input.
bool read_until_end() {
    std::string line;
    char byte = 0;
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        if (byte != '\n' && byte != '\r') {
            line += byte;
            continue;
        }
        if (line == "end") return true;
        line.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && argv[1][0] != '\0') choice = argv[1][0];
    if (const char* log = std::getenv("ZARN_SIGNAL_CHILD_LOG")) {
        log_descriptor = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
    // The handling it started with, noted once its own is in place: the
    // test presses the keys as soon as it reads the line.
    const std::string started = "running, default" + zarn::testing::default_keyboard_signals();
    if (choice == '2') {
        catch_signal(SIGINT, on_interrupt);
        catch_signal(SIGCONT, on_continue);
    }
    note(started.c_str());
    const bool ended = read_until_end();
    note(ended ? "ended" : "input closed");
    return 0;
}
