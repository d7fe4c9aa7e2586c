#!/usr/bin/env python3
"""The system in a real terminal: a temporary installation prepared by
zarn-install, the start command Z run from its system directory in a
detached tmux session of its own server. The main menu must show; Exit must
give the terminal back in a sane state and leave ZSTART.BAT holding CLS.

Usage: test_start_command.py ZARN_INSTALL ZARN Z DATA_DIR
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import exit_z, install, read, start_z  # noqa: E402
from tmux_session import Failure, absolute_arguments, missing_texts, modes_file, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "start"


def main_menu_problem(pane):
    """What is amiss with the main menu on the pane, for wait_for_screen."""
    lines = pane.split("\n")
    if not lines[0].startswith(" ZARNion: 1.1.2") or "<no current project>" not in lines[0]:
        return f"status line on row 1 (it shows {lines[0]!r})"
    if "Monthly visitation report" not in lines[24]:
        return f"help of the first item on row 25 (it shows {lines[24]!r})"
    return missing_texts(pane, ("Main Menu", "7 Exit", "Brennick"))


def check_terminal_given_back(tmux, pane, system_dir, stty_file):
    if any(text in pane for text in ("Main Menu", "Brennick", "╔")):
        raise Failure(f"the system's screen stayed on the terminal:\n{pane}")
    flags = {
        name: tmux.pane_flag(SESSION, name)
        for name in ("alternate_on", "cursor_flag", "mouse_any_flag")
    }
    if flags != {"alternate_on": "0", "cursor_flag": "1", "mouse_any_flag": "0"}:
        raise Failure(f"the terminal modes were not given back: {flags}")
    tmux.check_line_discipline(stty_file)
    batch = read(os.path.join(system_dir, "ZSTART.BAT"))
    if batch != b"CLS\r\n":
        raise Failure(f"ZSTART.BAT holds {batch!r}")


def main():
    zarn_install, zarn, z, data = absolute_arguments(4, __doc__)

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = install(zarn_install, home, data, [zarn, z])
            stty_file = modes_file(os.path.join(home, "stty.txt"))
            start_z(tmux, SESSION, system_dir, stty_file=stty_file)
            tmux.wait_for_screen(SESSION, main_menu_problem)
            check_terminal_given_back(tmux, exit_z(tmux, SESSION), system_dir, stty_file)
            print("start command: ok")

    return run("start", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
