#!/usr/bin/env python3
"""The system in a real terminal: a temporary installation prepared by
zarn-install, the start command Z run from its system directory in a
detached tmux session of its own server. The main menu must show; Exit must
give the terminal back in a sane state and leave ZSTART.BAT holding CLS.

Usage: test_start_command.py ZARN_INSTALL ZARN Z DATA_DIR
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
SESSION = "start"

SOCKET = f"zarn-e2e-start-{os.getpid()}"
# UTF-8 for the tmux client too, or capture-pane replaces the box characters.
TMUX_ENV = dict(os.environ, LANG="C.UTF-8")
TMUX_ENV.pop("TMUX", None)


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


def pane_flag(name):
    return tmux("display-message", "-p", "-t", SESSION, "#{" + name + "}").strip()


def wait_for(what, predicate):
    """Polls the pane until predicate(text) holds, or fails at the deadline."""
    deadline = time.monotonic() + DEADLINE_S
    while True:
        text = capture()
        if predicate(text):
            return text
        if time.monotonic() > deadline:
            raise Failure(f"no {what} within {DEADLINE_S} s; the pane shows:\n{text}")
        time.sleep(POLL_S)


def wait_for_text(text):
    return wait_for(repr(text), lambda pane: text in pane)


def install(zarn_install, programs, data, home):
    subprocess.run(
        [zarn_install, home, "--data", data, *programs],
        check=True,
        capture_output=True,
    )
    return os.path.join(home, "ZARN")


def start(system_dir, stty_file):
    # The shell around Z reports its end and the terminal's modes, then stays
    # a while so that the pane can be read; `timeout` bounds the run should
    # this script be killed before it kills the server. The environment is a
    # user's: no headless screen, no fixed system directory.
    command = (
        "env -u ZARN_SCREEN -u ZARN_SYSTEM_DIR -u ZARN_KEYS -u ZARN_KEYS_FD "
        "-u ZARN_TRANSCRIPT TERM=xterm-256color timeout --foreground 60 ./Z; "
        f"echo zarn-exit=$?; stty -a > {shlex.quote(stty_file)}; sleep 60"
    )
    tmux("new-session", "-d", "-s", SESSION, "-x", "80", "-y", "25", "-c", system_dir, command)


def check_main_menu(pane):
    lines = pane.split("\n")
    if not lines[0].startswith(" ZARNion: 1.1.2") or "<no current project>" not in lines[0]:
        raise Failure(f"row 1 is not the status line: {lines[0]!r}")
    for text in ("Main Menu", "7 Exit", "Brennick"):
        if text not in pane:
            raise Failure(f"the main menu lacks {text!r}:\n{pane}")
    if "Monthly visitation report" not in lines[24]:
        raise Failure(f"row 25 is not the first item's help: {lines[24]!r}")


def check_terminal_given_back(system_dir, stty_file):
    pane = wait_for_text("zarn-exit=")
    if "zarn-exit=0" not in pane:
        raise Failure(f"Z did not end with 0:\n{pane}")
    if any(text in pane for text in ("Main Menu", "Brennick", "╔")):
        raise Failure(f"the system's screen stayed on the terminal:\n{pane}")
    flags = {name: pane_flag(name) for name in ("alternate_on", "cursor_flag", "mouse_any_flag")}
    if flags != {"alternate_on": "0", "cursor_flag": "1", "mouse_any_flag": "0"}:
        raise Failure(f"the terminal modes were not given back: {flags}")
    deadline = time.monotonic() + DEADLINE_S
    while not os.path.getsize(stty_file) and time.monotonic() < deadline:
        time.sleep(POLL_S)
    with open(stty_file, encoding="utf-8") as f:
        settings = f.read().split()
    for setting in ("icanon", "echo", "icrnl", "isig"):
        if setting not in settings:
            raise Failure(f"the line discipline lacks {setting}: {' '.join(settings)}")
    with open(os.path.join(system_dir, "ZSTART.BAT"), "rb") as f:
        batch = f.read()
    if batch != b"CLS\r\n":
        raise Failure(f"ZSTART.BAT holds {batch!r}")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    zarn_install, zarn, z, data = (os.path.abspath(a) for a in sys.argv[1:])
    # Ended by ctest or by hand: still take the tmux server down (finally).
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, lambda *_: sys.exit(1))
    try:
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir = install(zarn_install, [zarn, z], data, home)
            stty_file = os.path.join(home, "stty.txt")
            open(stty_file, "w").close()
            start(system_dir, stty_file)
            check_main_menu(wait_for_text("Brennick"))
            tmux("send-keys", "-t", SESSION, "7")
            check_terminal_given_back(system_dir, stty_file)
            print("start command: ok")
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        tmux("kill-server", check=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
