#!/usr/bin/env python3
"""The system in a real terminal: a temporary installation prepared by
zarn-install, the start command Z run from its system directory in a
detached tmux session of its own server. The main menu must show; Exit must
give the terminal back in a sane state and leave ZSTART.BAT holding CLS.

Usage: test_start_command.py ZARN_INSTALL ZARN Z DATA_DIR
"""

import os
import shlex
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import install  # noqa: E402
from tmux_session import AS_USER, Failure, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "start"


def start(tmux, system_dir, stty_file):
    # The shell around Z reports its end and the terminal's modes, then stays
    # a while so that the pane can be read; `timeout` bounds the run should
    # this script be killed before it kills the server. The environment is a
    # user's: no headless screen, no fixed system directory.
    command = (
        f"{AS_USER} TERM=xterm-256color timeout --foreground 60 ./Z; "
        f"echo zarn-exit=$?; stty -a > {shlex.quote(stty_file)}; sleep 60"
    )
    tmux.start(SESSION, system_dir, command)


def check_main_menu(pane):
    lines = pane.split("\n")
    if not lines[0].startswith(" ZARNion: 1.1.2") or "<no current project>" not in lines[0]:
        raise Failure(f"row 1 is not the status line: {lines[0]!r}")
    for text in ("Main Menu", "7 Exit", "Brennick"):
        if text not in pane:
            raise Failure(f"the main menu lacks {text!r}:\n{pane}")
    if "Monthly visitation report" not in lines[24]:
        raise Failure(f"row 25 is not the first item's help: {lines[24]!r}")


def check_terminal_given_back(tmux, system_dir, stty_file):
    pane = tmux.wait_for_exit(SESSION, 0)
    if any(text in pane for text in ("Main Menu", "Brennick", "╔")):
        raise Failure(f"the system's screen stayed on the terminal:\n{pane}")
    flags = {
        name: tmux.pane_flag(SESSION, name)
        for name in ("alternate_on", "cursor_flag", "mouse_any_flag")
    }
    if flags != {"alternate_on": "0", "cursor_flag": "1", "mouse_any_flag": "0"}:
        raise Failure(f"the terminal modes were not given back: {flags}")
    tmux.check_line_discipline(stty_file)
    with open(os.path.join(system_dir, "ZSTART.BAT"), "rb") as f:
        batch = f.read()
    if batch != b"CLS\r\n":
        raise Failure(f"ZSTART.BAT holds {batch!r}")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    zarn_install, zarn, z, data = (os.path.abspath(a) for a in sys.argv[1:])

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = install(zarn_install, home, data, [zarn, z])
            stty_file = os.path.join(home, "stty.txt")
            open(stty_file, "w").close()
            start(tmux, system_dir, stty_file)
            check_main_menu(tmux.wait_for_text(SESSION, "Brennick"))
            tmux.send_keys(SESSION, "7")
            check_terminal_given_back(tmux, system_dir, stty_file)
            print("start command: ok")

    return run("start", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
