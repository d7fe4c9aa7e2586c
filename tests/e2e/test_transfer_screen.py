#!/usr/bin/env python3
"""The transfer screen in a real terminal: in a temporary installation with
a current project whose input directory holds the survey pair A1.DAY and
A1.END, the start command Z runs the shell in a detached tmux session of its
own server. File Maintenance, "Copy and rename files", drive A, Enter on
A1.DAY must copy the pair to the diskette folder A/, byte for byte; Esc
leaves the screen for the File Maintenance menu, and Esc and Exit end the
system and give the terminal back in a sane state.

Usage: test_transfer_screen.py ZARN_INSTALL ZARN Z DATA_DIR TOLLAMY WRITE_CRNTPROJ
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import (  # noqa: E402
    NO_PRINTER_FIELDS, exit_z, install_with_project, read, start_z, wait_for_menu)
from tmux_session import Failure, absolute_arguments, modes_file, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "transfer"

SURVEY_FILES = {"A1.DAY": b"weekday surveys of site A1\r\n", "A1.END": b"weekend surveys\r\n"}


def prepare(home, zarn_install, zarn, z, data, tollamy, write_crntproj):
    """An installation with project 1 current, no printer, and its survey
    pair."""
    system_dir = install_with_project(zarn_install, home, data, [zarn, z, tollamy],
                                      write_crntproj, NO_PRINTER_FIELDS)
    for name, contents in SURVEY_FILES.items():
        with open(os.path.join(system_dir, "PROJ1", "InpData", name), "wb") as f:
            f.write(contents)
    return system_dir


def main():
    programs = absolute_arguments(6, __doc__)

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = prepare(home, *programs)
            diskette = os.path.join(home, "A")
            stty_file = modes_file(os.path.join(home, "stty.txt"))
            start_z(tmux, SESSION, system_dir, stty_file=stty_file)

            wait_for_menu(tmux, SESSION)
            tmux.send_keys(SESSION, "6")
            tmux.wait_for_text(SESSION, "Copy and rename files")
            tmux.send_keys(SESSION, "1")
            tmux.wait_for_text(SESSION, "Drive:")
            tmux.send_keys(SESSION, "a", "Enter")
            tmux.wait_for_texts(SESSION, "Transfer Data Files to or from Diskette",
                                "PROJ1\\InpData\\", "A:\\", "A1.DAY", "A1.END", "Origin")

            tmux.send_keys(SESSION, "Enter")
            tmux.wait_until(SESSION, "copy of the pair", lambda: all(
                read(os.path.join(diskette, name)) == contents
                for name, contents in SURVEY_FILES.items()))
            # The copied pair shows in the right pane.
            tmux.wait_for(SESSION, "the pair in the right pane",
                          lambda text: any(line.count("A1.END") == 2
                                           for line in text.split("\n")))

            tmux.send_keys(SESSION, "Escape")
            tmux.wait_for_text(SESSION, "Copy and rename files")
            tmux.send_keys(SESSION, "Escape")
            tmux.wait_for_text(SESSION, "7 Exit")
            pane = exit_z(tmux, SESSION)
            if any(text in pane for text in ("Transfer Data Files", "Main Menu", "╔")):
                raise Failure(f"the system's screen stayed on the terminal:\n{pane}")
            if tmux.pane_flag(SESSION, "alternate_on") != "0":
                raise Failure("the terminal was left on the alternate screen")
            tmux.check_line_discipline(stty_file, "transfer screen")
            if sorted(os.listdir(diskette)) != sorted(SURVEY_FILES):
                raise Failure(f"the diskette holds {sorted(os.listdir(diskette))}")
            print("transfer screen: ok")

    return run("transfer", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
