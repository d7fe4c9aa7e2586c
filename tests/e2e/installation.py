"""A temporary installation for the end-to-end scripts: zarn-install's
folders with the given programs linked in, and project 1 (PROJ1, with its
input directory) stored as the current project."""

import os
import subprocess


def install_with_project(home, zarn_install, data, programs, write_crntproj, printer):
    """Installs into `home` and gives the system directory. `printer` is the
    selected printer as write_crntproj takes it: (selected "T" or "F", name,
    the bytes that switch compressed print on, and off, as "27,15")."""
    subprocess.run([zarn_install, home, "--data", data, *programs], check=True,
                   capture_output=True)
    system_dir = os.path.join(home, "ZARN")
    os.makedirs(os.path.join(system_dir, "PROJ1", "InpData"))
    # The shell tests only that the project table exists.
    with open(os.path.join(system_dir, "ProjInfo.dbf"), "wb") as f:
        f.write(b"projects")
    env = dict(os.environ, ZARN_SYSTEM_DIR=system_dir, ZARN_SCREEN="headless")
    for name in ("ZARN_KEYS", "ZARN_KEYS_FD", "ZARN_TRANSCRIPT"):
        env.pop(name, None)
    subprocess.run(
        [write_crntproj, "1", "PROJ1", "WK01", "Lake Orrin", "North", "Central", *printer],
        cwd=system_dir, env=env, check=True, capture_output=True,
    )
    return system_dir
