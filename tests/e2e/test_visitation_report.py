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
import shlex
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE_S = 15.0
POLL_S = 0.05
SESSION = "report"

SOCKET = f"zarn-e2e-report-{os.getpid()}"
# UTF-8 for the tmux client too, or capture-pane replaces the box characters.
TMUX_ENV = dict(os.environ, LANG="C.UTF-8")
TMUX_ENV.pop("TMUX", None)

COMPRESSED_ON = bytes([27, 15])
REPORT_FORM = b"@ECHO OFF\r\nQUORVEL\r\nZ\r\n"


class Failure(Exception):
    pass


def tmux(*args, check=True):
    result = subprocess.run(
        ["tmux", "-u", "-L", SOCKET, *args],
        env=TMUX_ENV,
        capture_output=True,
        text=True,
        encoding="utf-8",
        errors="replace",
    )
    if check and result.returncode != 0:
        raise Failure(f"tmux {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def capture():
    return tmux("capture-pane", "-p", "-t", SESSION)


def wait_for(what, predicate):
    """Polls until predicate() gives a true value, or fails at the deadline."""
    deadline = time.monotonic() + DEADLINE_S
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"no {what} within {DEADLINE_S} s; the pane shows:\n{capture()}")
        time.sleep(POLL_S)


def wait_for_text(text):
    return wait_for(repr(text), lambda: (lambda pane: pane if text in pane else None)(capture()))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def prepare(home, zarn_install, zarn, z, data, standin, write_crntproj):
    """An installation with project 1 current and a printer that switches
    compressed print on with 27 15 and off with 18; QUORVEL is the stand-in."""
    subprocess.run([zarn_install, home, "--data", data, zarn, z], check=True, capture_output=True)
    system_dir = os.path.join(home, "ZARN")
    os.makedirs(os.path.join(system_dir, "PROJ1", "InpData"))
    os.symlink(standin, os.path.join(system_dir, "quorvel"))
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
    return system_dir


def start(system_dir, log_file, printer):
    # The shell around Z reports its end, then stays a while so that the pane
    # can be read; `timeout` bounds the run should this script be killed
    # before it kills the server. The printer is the installation's own,
    # named again for the stand-in, which reads no settings file.
    command = (
        "env -u ZARN_SCREEN -u ZARN_SYSTEM_DIR -u ZARN_KEYS -u ZARN_KEYS_FD "
        f"-u ZARN_TRANSCRIPT ZARN_STANDIN_LOG={shlex.quote(log_file)} "
        f"ZARN_PRINTER={shlex.quote(printer)} "
        "TERM=xterm-256color timeout --foreground 60 ./Z; echo zarn-exit=$?; sleep 60"
    )
    tmux("new-session", "-d", "-s", SESSION, "-x", "80", "-y", "25", "-c", system_dir, command)


def check_main_menu(pane):
    lines = pane.split("\n")
    if "Lake Orrin (PROJ1)" not in lines[0]:
        raise Failure(f"row 1 does not name the current project: {lines[0]!r}")
    for text in ("Main Menu", "1 Visitation Report", "7 Exit"):
        if text not in pane:
            raise Failure(f"the main menu lacks {text!r}:\n{pane}")


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    programs = [os.path.abspath(a) for a in sys.argv[1:]]
    # Ended by ctest or by hand: still take the tmux server down (finally).
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, lambda *_: sys.exit(1))
    try:
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = prepare(home, *programs)
            batch = os.path.join(system_dir, "ZSTART.BAT")
            printer = os.path.join(home, "LPT1.TXT")
            log_file = os.path.join(home, "standin.log")
            start(system_dir, log_file, printer)

            check_main_menu(wait_for_text("Brennick"))
            tmux("send-keys", "-t", SESSION, "1")
            wait_for_text("Run monthly visitation report")
            tmux("send-keys", "-t", SESSION, "1")

            # The report ran from the batch file, and the system is back.
            log = wait_for("start of QUORVEL", lambda: read(log_file)).decode()
            if not log.startswith("program quorvel\n") or log.count("program ") != 1:
                raise Failure(f"the stand-in logged:\n{log}")
            if f"cwd {system_dir}\n" not in log:
                raise Failure(f"QUORVEL did not run in the system directory:\n{log}")
            if f"printer {COMPRESSED_ON.hex()}\n" not in log:
                raise Failure(f"compressed print was not on for the report:\n{log}")
            if read(batch) != REPORT_FORM:
                raise Failure(f"ZSTART.BAT holds {read(batch)!r}")
            check_main_menu(wait_for_text("Brennick"))

            tmux("send-keys", "-t", SESSION, "7")
            pane = wait_for_text("zarn-exit=")
            if "zarn-exit=0" not in pane:
                raise Failure(f"Z did not end with 0:\n{pane}")
            if read(batch) != b"CLS\r\n":
                raise Failure(f"after Exit ZSTART.BAT holds {read(batch)!r}")
            if read(printer) != COMPRESSED_ON + bytes([18]):
                raise Failure(f"the printer was sent {read(printer)!r}")
            print("visitation report hand-off: ok")
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        tmux("kill-server", check=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
