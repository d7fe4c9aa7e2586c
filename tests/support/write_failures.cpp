/*
 * Runs an operation once without faults to measure its writes and calls, then lists one failure
 * for each point where it could break. Nothing is injected here: the caller applies each entry to
 * a fresh FaultyHostIo and repeats the run, which should therefore do the same work every time.
 */
#include "tests/support/write_failures.h"

#include <iterator>

#include "platform/host_io.h"

namespace zarn::testing {

namespace {

const char* name_of(HostOp op) {
    // Indexed by the value of HostOp, so the order must match the enum; the assertion checks only
    // the number of names.
    static const char* const names[] = {
        "open",  "read",   "write",  "seek",    "truncate", "close", "sync",       "lock", "stat",
        "chmod", "unlink", "rename", "replace", "mkdir",    "rmdir", "free space", "list"};
    static_assert(std::size(names) == host_op_count);
    return names[static_cast<int>(op)];
}

}  // namespace

std::vector<InjectedFailure> write_failures(const std::function<void()>& run,
                                            std::initializer_list<HostOp> ops, int errno_value) {
    FaultyHostIo counting;
    {
        const platform::ScopedHostIo installed(counting);
        run();
    }
    std::vector<InjectedFailure> failures;
    // A run that writes 3 bytes gives room for 0, 1 and 2; with 3 everything would fit.
    for (std::size_t room = 0; room < counting.bytes_written(); ++room) {
        failures.push_back({"the disk full after " + std::to_string(room) + " bytes",
                            [room](FaultyHostIo& faulty) { faulty.fill_disk_after(room); }});
    }
    for (const HostOp op : ops) {
        for (int nth = 1; nth <= counting.calls(op); ++nth) {
            failures.push_back(
                {std::string(name_of(op)) + " call " + std::to_string(nth) + " fails",
                 [op, nth, errno_value](FaultyHostIo& faulty) {
                     faulty.fail(op, errno_value, nth);
                 }});
        }
    }
    return failures;
}

}  // namespace zarn::testing
