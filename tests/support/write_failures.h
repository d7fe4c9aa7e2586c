#pragma once
// Every failure a write can meet, one at a time, for tests that the old file
// stays whole whatever step fails:
//
//   for (const InjectedFailure& failure : write_failures(run, {HostOp::sync})) {
//       SCOPED_TRACE(failure.description);
//       ... a fresh old file ...
//       FaultyHostIo faulty;
//       failure.arm(faulty);
//       { platform::ScopedHostIo installed(faulty); run(); }
//       ... the old file whole, or the new one ...
//   }

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/faulty_host_io.h"

namespace zarn::testing {

struct InjectedFailure {
    std::string description;  // "the disk full after 17 bytes", "sync call 1 fails"
    std::function<void(FaultyHostIo&)> arm;
};

// A first run of `run`, undisturbed through a counting seam, measures the
// write: the bytes it writes and its calls of each operation of `ops`. The
// failures are then the disk filling after each of those bytes (0 to the
// last), and each of those calls failing in turn with `errno_value`. `run`
// must leave what it wrote in place of what the next run starts from, or
// the caller puts the old state back before each run.
std::vector<InjectedFailure> write_failures(const std::function<void()>& run,
                                            std::initializer_list<HostOp> ops, int errno_value);

// The same without the full disks: each call of each operation of `ops` that
// the measuring run made, failing in turn. For a run whose writes are
// buffered, where a disk full after any one byte of a write fails as that
// write's call does.
std::vector<InjectedFailure> call_failures(const std::function<void()>& run,
                                           std::initializer_list<HostOp> ops, int errno_value);

}  // namespace zarn::testing
