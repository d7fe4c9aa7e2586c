#!/usr/bin/env python3
"""A run-time error in a real terminal: in a temporary installation whose
current project has no input directory, Data Edit, "Edit OKU 4835 file"
ends the shell with run-time error 3. Once the terminal is given back the
message must stand on it (and so in its scroll-back), and Z must end with
3; the terminal must be given back in a sane state. Run on a colour
terminal and on one without colours or an alternate screen (vt100).

Usage: test_runtime_error.py ZARN_INSTALL ZARN Z DATA_DIR WRITE_CRNTPROJ
"""

import os
import shlex
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import install, store_current_project  # noqa: E402
from tmux_session import AS_USER, Failure, run  # noqa: E402

DEADLINE_S = 15.0
TERMINALS = ["xterm-256color", "vt100"]


def prepare(home, zarn_install, zarn, z, data, write_crntproj):
    """An installation with project 1 current, its directory never made."""
    system_dir = install(zarn_install, home, data, [zarn, z])
    store_current_project(
        write_crntproj,
        system_dir,
        ["1", "GONE", "WK01", "Lake Orrin", "North", "Central", "F", "", "", ""],
    )
    return system_dir


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    programs = [os.path.abspath(a) for a in sys.argv[1:]]

    def body(tmux):
        for terminal in TERMINALS:
            session = terminal.replace("-", "")
            with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
                system_dir = prepare(home, *programs)
                stty_file = os.path.join(home, "stty.txt")
                open(stty_file, "w").close()
                command = (
                    f"{AS_USER} TERM={terminal} timeout --foreground 60 ./Z; "
                    f"echo zarn-exit=$?; stty -a > {shlex.quote(stty_file)}; sleep 60"
                )
                tmux.start(session, system_dir, command)
                tmux.wait_for_text(session, "Brennick")
                tmux.send_keys(session, "3")
                tmux.wait_for_text(session, "Data Edit Menu")
                tmux.send_keys(session, "2")
                pane = tmux.wait_for_exit(session, 3, terminal)
                if "zarn: Runtime error 3" not in pane:
                    raise Failure(f"{terminal}: the message is not on the terminal:\n{pane}")
                if tmux.pane_flag(session, "alternate_on") != "0":
                    raise Failure(f"{terminal}: the alternate screen stayed on")
                tmux.check_line_discipline(stty_file, terminal)
                tmux("kill-session", "-t", session)
        print("run-time error: ok")

    return run("runtime", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
