#!/usr/bin/env python3
"""The survey-file checker in a real terminal: in a temporary installation
whose current project holds the survey file W1.OKU, the start command Z runs
the shell in a detached tmux session of its own server. Data Edit, "Evaluate
OKU 4835 file", W1.OKU, then printer yes, report file yes and its default
name: Kestrane must check the file and end, the shell's menu must come back,
and Exit must end it all. W1.OUT must then hold the report, and W1.OKU must
have become W1.edt with its bytes unchanged.

Usage: test_kestrane.py ZARN_INSTALL ZARN Z KESTRANE DATA_DIR WRITE_CRNTPROJ
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import (  # noqa: E402
    PRINTER_FIELDS, exit_z, install_with_project, read, start_z, wait_for_menu)
from tmux_session import Failure, absolute_arguments, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "kestrane"


def columns(puts):
    """A 76-column line with each value in its columns (from 1)."""
    line = [" "] * 76
    for column, value in puts:
        line[column - 1:column - 1 + len(value)] = value
    return "".join(line)


HEADER = columns([(1, "12345678"), (9, "12"), (11, "060526"), (17, "40"), (19, "12"),
                  (26, "Lake Orrin"), (46, "North Shore")])
WEEKEND_HEADER = HEADER[:8] + "2" + HEADER[9:]
DATA = columns([(1, "12345"), (6, "678"), (9, "1"), (10, "2"), (14, "2"), (15, "0"), (16, "0"),
                (17, "0"), (18, " 2"), (20, "0"), (21, "0"), (22, " 0"), (24, " 3"), (26, " 2"),
                (28, "000"), (31, " 0"), (33, " 0"), (35, "00"), (37, " 0"), (39, "00"),
                (42, "0000"), (47, " 0"), (49, " 0"), (51, "12345"), (56, "0"), (57, " 2"),
                (59, "000"), (62, " 0"), (64, " 0"), (66, "00"), (68, " 0"), (70, "00"),
                (72, " 0"), (74, " 0")])
WEEKEND_DATA = DATA[:8] + "2" + DATA[9:]
SURVEY = "\r\n".join([HEADER, DATA, "99999", WEEKEND_HEADER, WEEKEND_DATA, "99999", "-1111"])
SURVEY = (SURVEY + "\r\n").encode()


def prepare(home, zarn_install, zarn, z, kestrane, data, write_crntproj):
    """An installation with project 1 current, its survey file W1.OKU, and a
    printer that switches compressed print off with 18."""
    system_dir = install_with_project(zarn_install, home, data, [zarn, z, kestrane],
                                      write_crntproj, PRINTER_FIELDS)
    input_dir = os.path.join(system_dir, "PROJ1", "InpData")
    with open(os.path.join(input_dir, "W1.OKU"), "wb") as f:
        f.write(SURVEY)
    return system_dir, input_dir


def main():
    programs = absolute_arguments(6, __doc__)

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir, input_dir = prepare(home, *programs)
            start_z(tmux, SESSION, system_dir)

            wait_for_menu(tmux, SESSION)
            tmux.send_keys(SESSION, "3")
            tmux.wait_for_text(SESSION, "Evaluate OKU 4835 file")
            tmux.send_keys(SESSION, "1")
            tmux.wait_for_text(SESSION, "W1.OKU")
            tmux.send_keys(SESSION, "Enter")
            tmux.wait_for_text(SESSION, "Editing OKU 4835 data file: W1")
            tmux.wait_for_text(SESSION, "Output to printer")
            tmux.send_keys(SESSION, "y", "Enter")
            tmux.wait_for_text(SESSION, "Output to file")
            tmux.send_keys(SESSION, "y", "Enter")
            tmux.wait_for_text(SESSION, "Enter Output File Name: W1.OUT")
            tmux.send_keys(SESSION, "Enter")

            # The check ends by itself; the shell shows its menu again.
            tmux.wait_until(SESSION, "W1.edt", lambda: read(os.path.join(input_dir, "W1.edt")))
            tmux.wait_for(SESSION, "the Data Edit menu again",
                          lambda pane: "Evaluate OKU 4835 file" in pane
                          and "Output to file" not in pane)
            tmux.send_keys(SESSION, "Escape")
            tmux.wait_for_text(SESSION, "7 Exit")
            exit_z(tmux, SESSION)

            report = read(os.path.join(input_dir, "W1.OUT"))
            if not report.endswith(b"\r\n    No Errors Found\r\n\r\n"):
                raise Failure(f"W1.OUT holds {report!r}")
            for line in (b"         Project Name: Lake Orrin", b"Weekend  Code: 2"):
                if line not in report:
                    raise Failure(f"W1.OUT lacks {line!r}: {report!r}")
            if read(os.path.join(input_dir, "W1.edt")) != SURVEY:
                raise Failure("W1.edt does not hold W1.OKU's bytes")
            if os.path.exists(os.path.join(input_dir, "W1.OKU")):
                raise Failure("W1.OKU is still there")
            print("survey file check: ok")

    return run("kestrane", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
