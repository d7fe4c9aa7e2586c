"""Temporary installations for the end-to-end scripts: made by zarn-install,
and given a current project by write_crntproj (tests/common), which runs
headless in the system directory; the start of Z in a tmux session, the wait
for its menu and its Exit, and the files the scripts read back."""

import os
import shlex
import subprocess

from tmux_session import AS_USER, reported_run

# The printer's control strings of the scripts' selected printer.
COMPRESSED_ON = bytes([27, 15])
COMPRESSED_OFF = bytes([18])
PRINTER_FIELDS = ["T", "Test printer", "27,15", "18"]
NO_PRINTER_FIELDS = ["F", "", "", ""]
# Project 1 as write_crntproj takes it, before the printer's fields.
PROJECT_FIELDS = ["1", "PROJ1", "WK01", "Lake Orrin", "North", "Central"]
# The maker's line that the shell shows under each of its menus.
MAKER_LINE = "Brennick"


def read(path):
    """The file's bytes; none when it does not exist."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def install(zarn_install, home, data, programs):
    """Prepares an installation in `home` with the given programs linked in;
    gives its system directory."""
    subprocess.run([zarn_install, home, "--data", data, *programs], check=True, capture_output=True)
    return os.path.join(home, "ZARN")


def store_current_project(write_crntproj, system_dir, fields):
    """Writes CrntProj.dbf with write_crntproj's fields (number, directory,
    WULK, project, district, division, printer selected, printer name,
    compressed on, compressed off), and a project table beside it, which
    the shell tests only for existence."""
    with open(os.path.join(system_dir, "ProjInfo.dbf"), "wb") as f:
        f.write(b"projects")
    env = dict(os.environ, ZARN_SYSTEM_DIR=system_dir, ZARN_SCREEN="headless")
    for name in ("ZARN_KEYS", "ZARN_KEYS_FD", "ZARN_TRANSCRIPT"):
        env.pop(name, None)
    subprocess.run(
        [write_crntproj, *fields], cwd=system_dir, env=env, check=True, capture_output=True
    )


def install_with_project(zarn_install, home, data, programs, write_crntproj, printer_fields):
    """An installation of the programs with project 1 (PROJ1, its input
    directory made) current and the given printer. Gives the system
    directory."""
    system_dir = install(zarn_install, home, data, programs)
    os.makedirs(os.path.join(system_dir, "PROJ1", "InpData"))
    store_current_project(write_crntproj, system_dir, PROJECT_FIELDS + printer_fields)
    return system_dir


def start_z(tmux, session, system_dir, variables=None, term="xterm-256color", stty_file=None):
    """Z in the system directory, as a user starts it, with these variables
    set, on a terminal of the kind `term`; the pane's shell reports its end
    (and, given a file of `modes_file`, the terminal's modes) as
    `reported_run` says."""
    settings = "".join(
        f"{name}={shlex.quote(value)} " for name, value in (variables or {}).items())
    command = f"{AS_USER} {settings}TERM={term} {reported_run('./Z', stty_file)}"
    tmux.start(session, system_dir, command)


def wait_for_menu(tmux, session, *texts):
    """Polls until the shell shows one of its menus with all of the texts;
    gives the pane."""
    return tmux.wait_for_texts(session, MAKER_LINE, *texts)


def exit_z(tmux, session, who=""):
    """Item 7 of the main menu, Exit: Z must end with 0. Gives the pane."""
    tmux.send_keys(session, "7")
    return tmux.wait_for_exit(session, 0, who)
