#!/usr/bin/env python3
"""The terminal's signal keys while the shell has handed the terminal to a
child, in a real terminal: a temporary installation whose Setup is
signal_child, the start command Z run by a job-control shell (as from a
user's login shell) in a detached tmux session of its own server.

Ctrl+C in the shell's own menu changes nothing. Setup item 1 starts a child that keeps the default handling: Ctrl+C must end
it alone, and the shell must show its menu again. Item 2 starts one that
catches SIGINT: Ctrl+C must reach it and leave the shell waiting, Ctrl+Z
must not leave it stopped, and when it ends the menu must come back. Exit
then ends the system with 0.

Usage: test_signal_keys.py ZARN_INSTALL ZARN Z DATA_DIR SIGNAL_CHILD
"""

import os
import shlex
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import exit_z, install, read, wait_for_menu  # noqa: E402
from tmux_session import AS_USER, EXIT_MARKER, Failure, absolute_arguments, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "keys"


def start(tmux, system_dir, log_file):
    # bash with job control runs Z as its foreground job, as a login shell
    # does; it reports how Z ended, then stays a while so that the pane can
    # be read. The server is taken down at the end of the script.
    inner = (
        f"set -m; {AS_USER} ZARN_SIGNAL_CHILD_LOG={shlex.quote(log_file)} "
        f"TERM=xterm-256color ./Z; echo {EXIT_MARKER}$?; sleep 60"
    )
    tmux.start(SESSION, system_dir, f"bash --norc --noprofile -c {shlex.quote(inner)}")
    # bash ends itself when its job dies of Ctrl+C; the pane then still shows
    # what happened.
    tmux("set-option", "-t", SESSION, "remain-on-exit", "on")


def main():
    zarn_install, zarn, z, data, child = absolute_arguments(5, __doc__)

    def body(tmux):
        def wait_for_log(line):
            return tmux.wait_until(
                SESSION, f"the child's line {line!r}",
                lambda: line in read(log_file).decode().split("\n"),
            )

        def wait_for_setup_menu():
            """The shell's Setup menu, painted again on its own screen."""

            def probe():
                pane = tmux.capture(SESSION)
                if EXIT_MARKER in pane:
                    raise Failure(f"the system ended:\n{pane}")
                on_screen = tmux.pane_flag(SESSION, "alternate_on") == "1"
                return on_screen and "Setup Menu" in pane and "child " not in pane

            tmux.wait_until(SESSION, "the Setup menu again", probe)

        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = install(zarn_install, home, data, [zarn, z])
            os.symlink(child, os.path.join(system_dir, "setup"))
            log_file = os.path.join(home, "child.log")
            start(tmux, system_dir, log_file)

            wait_for_menu(tmux, SESSION)
            # In the shell's own menus Ctrl+C is only a key.
            tmux.send_keys(SESSION, "C-c", "C-backslash")
            tmux.send_keys(SESSION, "5")
            tmux.wait_for_text(SESSION, "Setup Menu")

            # Ctrl+C ends a child that keeps the default handling, and only it.
            tmux.send_keys(SESSION, "1")
            wait_for_log("child 1: running, default INT QUIT TSTP")
            tmux.send_keys(SESSION, "C-c")
            wait_for_setup_menu()

            # A child that catches Ctrl+C lives on, and the shell waits for it.
            tmux.send_keys(SESSION, "2")
            wait_for_log("child 2: running, default INT QUIT TSTP")
            tmux.send_keys(SESSION, "C-c")
            wait_for_log("child 2: interrupt caught")
            # Ctrl+Z: the child is continued, nothing stays stopped.
            tmux.send_keys(SESSION, "C-z")
            wait_for_log("child 2: continued")
            tmux.send_keys(SESSION, "-l", "end")
            tmux.send_keys(SESSION, "Enter")
            wait_for_log("child 2: ended")
            wait_for_setup_menu()

            tmux.send_keys(SESSION, "Escape")
            tmux.wait_for_text(SESSION, "Main Menu")
            exit_z(tmux, SESSION)
            if read(os.path.join(system_dir, "ZSTART.BAT")) != b"CLS\r\n":
                raise Failure("Exit did not leave ZSTART.BAT holding CLS")
            print("signal keys: ok")

    return run("keys", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
