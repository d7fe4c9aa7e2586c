"""What the end-to-end scripts that run the system with a current project
share: the installation they prepare, the start of Z in a tmux session, and
the files they read back."""

import os
import shlex
import subprocess

from tmux_session import AS_USER

# The printer's control strings in the installation's current project.
COMPRESSED_ON = bytes([27, 15])
COMPRESSED_OFF = bytes([18])


def read(path):
    """The file's bytes; none when it does not exist."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def install_with_project(home, zarn_install, data, programs, write_crntproj):
    """An installation of the programs with project 1 (PROJ1, its input
    directory made) current and a printer that switches compressed print on
    with 27 15 and off with 18. Gives the system directory."""
    subprocess.run([zarn_install, home, "--data", data, *programs], check=True,
                   capture_output=True)
    system_dir = os.path.join(home, "ZARN")
    os.makedirs(os.path.join(system_dir, "PROJ1", "InpData"))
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


def start_z(tmux, session, system_dir, variables):
    """Z in the system directory, as a user starts it, with these variables
    set. The shell around it reports its end, then stays a while so that the
    pane can be read; `timeout` bounds the run should the script be killed
    before it kills the server."""
    settings = " ".join(f"{name}={shlex.quote(value)}" for name, value in variables.items())
    command = (
        f"{AS_USER} {settings} "
        "TERM=xterm-256color timeout --foreground 60 ./Z; echo zarn-exit=$?; sleep 60"
    )
    tmux.start(session, system_dir, command)
