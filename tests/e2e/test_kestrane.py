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
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import AS_USER, Failure, run  # noqa: E402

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


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def prepare(home, zarn_install, zarn, z, kestrane, data, write_crntproj):
    """An installation with project 1 current, its survey file W1.OKU, and a
    printer that switches compressed print off with 18."""
    subprocess.run([zarn_install, home, "--data", data, zarn, z, kestrane], check=True,
                   capture_output=True)
    system_dir = os.path.join(home, "ZARN")
    input_dir = os.path.join(system_dir, "PROJ1", "InpData")
    os.makedirs(input_dir)
    with open(os.path.join(input_dir, "W1.OKU"), "wb") as f:
        f.write(SURVEY)
    with open(os.path.join(system_dir, "ProjInfo.dbf"), "wb") as f:
        f.write(b"projects")
    env = dict(os.environ, ZARN_SYSTEM_DIR=system_dir, ZARN_SCREEN="headless")
    for name in ("ZARN_KEYS", "ZARN_KEYS_FD", "ZARN_TRANSCRIPT"):
        env.pop(name, None)
    subprocess.run(
        [write_crntproj, "1", "PROJ1", "WK01", "Lake Orrin", "North", "Central", "T",
         "Test printer", "27,15", "18"],
        cwd=system_dir, env=env, check=True, capture_output=True,
    )
    return system_dir, input_dir


def start(tmux, system_dir):
    # The shell around Z reports its end, then stays a while so that the pane
    # can be read; `timeout` bounds the run should this script be killed
    # before it kills the server.
    command = (
        f"{AS_USER} TERM=xterm-256color timeout --foreground 60 ./Z; "
        "echo zarn-exit=$?; sleep 60"
    )
    tmux.start(SESSION, system_dir, command)


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    programs = [os.path.abspath(a) for a in sys.argv[1:]]

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir, input_dir = prepare(home, *programs)
            start(tmux, system_dir)

            tmux.wait_for_text(SESSION, "Brennick")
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
            tmux.send_keys(SESSION, "7")
            pane = tmux.wait_for_text(SESSION, "zarn-exit=")
            if "zarn-exit=0" not in pane:
                raise Failure(f"Z did not end with 0:\n{pane}")

            report = read(os.path.join(input_dir, "W1.OUT"))
            if report is None or not report.endswith(b"\r\n    No Errors Found\r\n\r\n"):
                raise Failure(f"W1.OUT holds {report!r}")
            for line in (b"         Project Name: Lake Orrin", b"Weekend  Code: 2"):
                if line not in report:
                    raise Failure(f"W1.OUT lacks {line!r}: {report!r}")
            if read(os.path.join(input_dir, "W1.edt")) != SURVEY:
                raise Failure("W1.edt does not hold W1.OKU's bytes")
            if read(os.path.join(input_dir, "W1.OKU")) is not None:
                raise Failure("W1.OKU is still there")
            print("survey file check: ok")

    return run("kestrane", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
