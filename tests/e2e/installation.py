"""Temporary installations for the end-to-end scripts: made by zarn-install,
and given a current project by write_crntproj (tests/common), which runs
headless in the system directory."""

import os
import subprocess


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
