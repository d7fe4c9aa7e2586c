#pragma once
// One running system per system directory. The suite is a one-user design:
// its programs open their tables for one user and meet only through files
// and the shell's shared record, so two runs on one system directory (two
// terminals, two users of one installation) would overwrite each other's
// work without a word. Every run therefore holds its system directory, from
// before it reads or writes anything there until it ends; a second start
// while the hold is taken is refused at once.
//
// The hold is an exclusive flock(2) on the file ".zarn-hold" in the system
// directory, taken without waiting:
// - the kernel drops it with the last descriptor of its open file
//   description, so a run that ends in any way (Exit, a crash, SIGKILL, a
//   closed terminal) leaves nothing behind to delete by hand;
// - it belongs to the open file description, which a child inherits, so a
//   child given the descriptor works under its parent's hold, and keeps the
//   directory held while it still works should the parent die first; a
//   record lock (fcntl F_SETLK) belongs to one process and is not inherited;
// - unlike an open-file-description record lock (F_OFD_SETLK), the kernel's
//   lock table (/proc/locks) names the process that took it, which the
//   refusal tells the user.
// The file is opened for writing where it may be (NFS emulates flock with a
// record lock, which needs that for an exclusive lock) but never written. Its
// name is no DOS name, so no program's file list shows it.
//
// Under the hold. The start command hands its hold to the shell, and the
// shell to the suite's programs it starts (dos_exec.h, ChildHold::shared):
// the descriptor stays open across the spawn and its number travels in
// ZARN_SYSTEM_HOLD. A program that finds the variable uses that descriptor
// only when it is open on this system directory's hold file, and then takes
// the lock through it. That succeeds at once when the descriptor shares the
// holder's open file description (the kernel finds the lock already held by
// it), and fails as any second start fails when the number was forged over
// some other open of the file: a forged number never gets past a live hold.
// Programs outside the suite never get the descriptor, and in every process
// it is close-on-exec: the shell waits for them, so they work under its hold
// anyway, and one that left a process of its own running after it (a
// daemon) would otherwise keep the system held after the system had ended.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace zarn::platform {

// The hold file in the system directory.
inline constexpr std::string_view system_hold_file = ".zarn-hold";
// The number of the inherited hold descriptor, for the suite's children.
inline constexpr std::string_view system_hold_variable = "ZARN_SYSTEM_HOLD";

// Exit codes of a program that does not run because of the hold: another
// run holds the directory (try again when it has ended), or the hold file
// cannot be opened or locked at all.
inline constexpr int exit_system_held = 75;
inline constexpr int exit_hold_unavailable = 73;

// What an attempt to hold a system directory came to.
struct HoldAttempt {
    enum class Result {
        taken,           // by a descriptor of this process's own
        inherited,       // through the descriptor a holder handed on
        held_elsewhere,  // another run holds it
        unavailable,     // the hold file cannot be opened or locked
    };
    Result result = Result::unavailable;
    // Taken or inherited: the descriptor through which this process holds
    // it, close-on-exec, the caller's to keep open for as long as it holds.
    int descriptor = -1;
    // Held elsewhere: the process that took the hold, as the kernel's lock
    // table names it (none when the table cannot be read).
    std::optional<pid_t> holder;
    // Unavailable: the errno value of the failure.
    int error = 0;
};

// Holds `system_dir` now or never, without waiting: through the descriptor
// that ZARN_SYSTEM_HOLD names when that is open on this directory's hold
// file, else through a new one.
HoldAttempt try_hold(const std::string& system_dir);

// What a user is told of an attempt that did not hold `system_dir`.
std::string refusal_text(const HoldAttempt& attempt, const std::string& system_dir);

// The start of every program of the suite: holds the system directory
// (system_directory()) for the rest of the run, or tells the user why not,
// on standard error and, headless, in the transcript, and ends the program
// with exit_system_held or exit_hold_unavailable. Only the refusal reads
// the settings (to know where to tell it); nothing is written in the system
// directory either way but the empty hold file, once.
void hold_system_directory();

// The descriptor that holds the system directory for this run; none before
// hold_system_directory.
std::optional<int> held_descriptor();

}  // namespace zarn::platform
