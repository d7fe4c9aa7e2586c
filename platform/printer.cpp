#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>

#include <string>

#include "platform/dos_codes.h"
#include "platform/host_io.h"
#include "platform/settings.h"

namespace zarn::dos {

namespace {

// O_NONBLOCK makes a FIFO without a reader fail at once (ENXIO) instead of
// waiting for one: that is the printer being off line.
constexpr int printer_open_flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY;
constexpr mode_t printer_file_mode = 0666;

// The host path the PRINTER setting names; relative to the system directory
// unless absolute. Empty when no printer is set up.
std::string printer_path() {
    const std::string setting = platform::settings().get("PRINTER");
    if (setting.empty() || setting.front() == '/') return setting;
    return platform::system_directory() + "/" + setting;
}

int open_printer(platform::HostIo& host) {
    const std::string path = printer_path();
    if (path.empty()) return -1;
    return host.open(path, printer_open_flags, printer_file_mode);
}

// A reader that goes away in the middle of a print job would raise SIGPIPE
// and end the program with the terminal still taken. While this guard lives
// the signal is held back, and one that the writes raised is taken off again
// before it is let through, so the write fails with EPIPE instead.
class HeldSigpipe {
public:
    HeldSigpipe() {
        ::sigemptyset(&sigpipe_);
        ::sigaddset(&sigpipe_, SIGPIPE);
        was_pending_ = is_pending();
        held_ = ::pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_mask_) == 0;
    }
    ~HeldSigpipe() {
        if (!held_) return;
        if (!was_pending_ && is_pending()) {
            const timespec no_wait{};
            ::sigtimedwait(&sigpipe_, nullptr, &no_wait);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
    }
    HeldSigpipe(const HeldSigpipe&) = delete;
    HeldSigpipe& operator=(const HeldSigpipe&) = delete;

private:
    static bool is_pending() {
        sigset_t pending;
        return ::sigpending(&pending) == 0 && ::sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t sigpipe_{};
    sigset_t previous_mask_{};
    bool was_pending_ = false;
    bool held_ = false;
};

}  // namespace

bool printer_ready() {
    platform::HostIo& host = platform::host_io();
    const int fd = open_printer(host);
    if (fd < 0) return false;
    host.close(fd);
    return true;
}

int printer_write(std::string_view bytes) {
    platform::HostIo& host = platform::host_io();
    const int fd = open_printer(host);
    if (fd < 0) return code::device_write_fault;
    // Opened without waiting; the bytes themselves do wait for a slow reader.
    // F_SETFL replaces the status flags: O_APPEND stays, O_NONBLOCK goes.
    bool written = ::fcntl(fd, F_SETFL, O_APPEND) == 0;
    if (written) {
        const HeldSigpipe held;
        written = platform::write_fully(host, fd, bytes) == 0;
    }
    if (host.close(fd) != 0) written = false;
    return written ? code::success : code::device_write_fault;
}

}  // namespace zarn::dos
