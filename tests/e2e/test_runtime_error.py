#!/usr/bin/env python3
"""A run-time error in a real terminal: in a temporary installation whose
current project has no input directory, Data Edit, "Edit OKU 4835 file"
ends the shell with run-time error 3. The message must stay on the screen,
"Press ENTER to continue." on the last row, until a key is pressed (the
shell must not end before). Once the terminal is given back the message
must stand on it (and so in its scroll-back), and Z must end with 3; the
terminal must be given back in a sane state. Run on a colour
terminal and on one without colours or an alternate screen (vt100).

Usage: test_runtime_error.py ZARN_INSTALL ZARN Z DATA_DIR WRITE_CRNTPROJ
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import (  # noqa: E402
    NO_PRINTER_FIELDS, PROJECT_FIELDS, install, start_z, store_current_project, wait_for_menu)
from tmux_session import (  # noqa: E402
    EXIT_MARKER, Failure, absolute_arguments, modes_file, run)

DEADLINE_S = 15.0
TERMINALS = ["xterm-256color", "vt100"]


def prepare(home, zarn_install, zarn, z, data, write_crntproj):
    """An installation with project 1 current, its directory never made."""
    system_dir = install(zarn_install, home, data, [zarn, z])
    gone = PROJECT_FIELDS[:1] + ["GONE"] + PROJECT_FIELDS[2:]
    store_current_project(write_crntproj, system_dir, gone + NO_PRINTER_FIELDS)
    return system_dir


def main():
    programs = absolute_arguments(5, __doc__)

    def body(tmux):
        for terminal in TERMINALS:
            session = terminal.replace("-", "")
            with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
                system_dir = prepare(home, *programs)
                stty_file = modes_file(os.path.join(home, "stty.txt"))
                start_z(tmux, session, system_dir, term=terminal, stty_file=stty_file)
                wait_for_menu(tmux, session)
                tmux.send_keys(session, "3")
                tmux.wait_for_text(session, "Data Edit Menu")
                tmux.send_keys(session, "2")
                pane = tmux.wait_for_texts(session, "Runtime error 3", "Press ENTER to continue.")
                last_row = pane.splitlines()[24] if len(pane.splitlines()) > 24 else ""
                if not last_row.startswith("Press ENTER to continue."):
                    raise Failure(f"{terminal}: the prompt is not on the last row:\n{pane}")
                if EXIT_MARKER in pane:
                    raise Failure(f"{terminal}: Z ended before a key was pressed:\n{pane}")
                tmux.send_keys(session, "Enter")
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
