#!/usr/bin/env python3
"""The monthly visitation report's hand-off in a real terminal: in a
temporary installation with a current project and a selected printer, the
start command Z runs the shell in a detached tmux session of its own server.
Visitation Report, then "Run monthly visitation report", must end the shell
with ZSTART.BAT in its report form and compressed print switched on; Z must
then run the report (a stand-in named QUORVEL that logs its start) and start
the system again, so that the main menu comes back. Exit then ends it all.

Usage: test_visitation_report.py ZARN_INSTALL ZARN Z DATA_DIR STANDIN WRITE_CRNTPROJ
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import (  # noqa: E402
    COMPRESSED_OFF, COMPRESSED_ON, MAKER_LINE, PRINTER_FIELDS, exit_z, install_with_project, read,
    start_z)
from tmux_session import Failure, absolute_arguments, missing_texts, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "report"

REPORT_FORM = b"@ECHO OFF\r\nQUORVEL\r\nZ\r\n"


def prepare(home, zarn_install, zarn, z, data, standin, write_crntproj):
    """An installation with project 1 current and a printer that switches
    compressed print on with 27 15 and off with 18; QUORVEL is the stand-in."""
    system_dir = install_with_project(zarn_install, home, data, [zarn, z], write_crntproj,
                                      PRINTER_FIELDS)
    os.symlink(standin, os.path.join(system_dir, "quorvel"))
    return system_dir


def main_menu_problem(pane):
    """What is amiss with the main menu on the pane, for wait_for_screen."""
    first_line = pane.split("\n")[0]
    if "Lake Orrin (PROJ1)" not in first_line:
        return f"current project on row 1 (it shows {first_line!r})"
    return missing_texts(pane, (MAKER_LINE, "Main Menu", "1 Visitation Report", "7 Exit"))


def main():
    programs = absolute_arguments(6, __doc__)

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = prepare(home, *programs)
            batch = os.path.join(system_dir, "ZSTART.BAT")
            printer = os.path.join(home, "LPT1.TXT")
            log_file = os.path.join(home, "standin.log")
            # The printer is the installation's own, named again for the
            # stand-in, which reads no settings file.
            start_z(tmux, SESSION, system_dir,
                    {"ZARN_STANDIN_LOG": log_file, "ZARN_PRINTER": printer})

            tmux.wait_for_screen(SESSION, main_menu_problem)
            tmux.send_keys(SESSION, "1")
            tmux.wait_for_text(SESSION, "Run monthly visitation report")
            tmux.send_keys(SESSION, "1")

            # The report ran from the batch file, and the system is back.
            log = tmux.wait_until(SESSION, "start of QUORVEL", lambda: read(log_file)).decode()
            if not log.startswith("program quorvel\n") or log.count("program ") != 1:
                raise Failure(f"the stand-in logged:\n{log}")
            if f"cwd {system_dir}\n" not in log:
                raise Failure(f"QUORVEL did not run in the system directory:\n{log}")
            if f"printer {COMPRESSED_ON.hex()}\n" not in log:
                raise Failure(f"compressed print was not on for the report:\n{log}")
            if read(batch) != REPORT_FORM:
                raise Failure(f"ZSTART.BAT holds {read(batch)!r}")
            tmux.wait_for_screen(SESSION, main_menu_problem)

            exit_z(tmux, SESSION)
            if read(batch) != b"CLS\r\n":
                raise Failure(f"after Exit ZSTART.BAT holds {read(batch)!r}")
            if read(printer) != COMPRESSED_ON + COMPRESSED_OFF:
                raise Failure(f"the printer was sent {read(printer)!r}")
            print("visitation report hand-off: ok")

    return run("report", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
