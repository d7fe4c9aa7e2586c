#!/usr/bin/env python3
"""The installation as the run command makes it: CMake's install step copies
the programs into HOME/ZARN and the data files into HOME/share/zarn, then
zarn-install gives the system directory its settings and data. Nothing in
the installation may be a link into the build; `./Z` in the system directory
must start the system, in a real terminal under tmux, and Exit end it; a
second install keeps the settings.

Usage: test_installation.py CMAKE BUILD_DIR ZARN_INSTALL
"""

import os
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import exit_z, start_z, wait_for_menu  # noqa: E402
from tmux_session import Failure, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "installed"
PROGRAMS = ("zarn", "Z", "setup")
NEW_FILES = ("Zarn.ini", "MenuHelp.txt", "Printers.dbf")


def install(cmake, build_dir, zarn_install, home):
    subprocess.run(
        [cmake, "--install", build_dir, "--prefix", home], check=True, capture_output=True
    )
    subprocess.run(
        [zarn_install, home, "--data", os.path.join(home, "share", "zarn")],
        check=True,
        capture_output=True,
    )


def check_copies(home):
    system_dir = os.path.join(home, "ZARN")
    for folder, _, names in os.walk(home):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                raise Failure(f"{path} is a link to {os.readlink(path)}")
    for name in PROGRAMS:
        mode = os.lstat(os.path.join(system_dir, name)).st_mode
        if not stat.S_ISREG(mode) or not mode & stat.S_IXUSR:
            raise Failure(f"{name} is no executable copy: {oct(mode)}")
    for name in NEW_FILES:
        if os.path.getsize(os.path.join(system_dir, name)) == 0:
            raise Failure(f"{name} is empty")
    mode = stat.S_IMODE(os.stat(os.path.join(system_dir, "Zarn.ini")).st_mode)
    if mode != 0o600:
        raise Failure(f"Zarn.ini is readable by others: {oct(mode)}")


def start_and_exit(tmux, system_dir):
    start_z(tmux, SESSION, system_dir)
    wait_for_menu(tmux, SESSION, "7 Exit")
    exit_z(tmux, SESSION)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    cmake, build_dir, zarn_install = sys.argv[1:]

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            install(cmake, build_dir, zarn_install, home)
            check_copies(home)
            system_dir = os.path.join(home, "ZARN")
            start_and_exit(tmux, system_dir)
            settings = os.path.join(system_dir, "Zarn.ini")
            with open(settings, "a") as f:
                f.write("CLOCK=2026-05-04 10:30:00\n")
            with open(settings, "rb") as f:
                before = f.read()
            install(cmake, build_dir, zarn_install, home)
            check_copies(home)
            with open(settings, "rb") as f:
                if f.read() != before:
                    raise Failure("a second install changed the settings")
            print("installation: ok")

    return run("installed", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
