#!/usr/bin/env python3
"""The survey schedule report in a real terminal: in a temporary
installation with a current project, a selected printer and a survey time
file in the project's input directory, the start command Z runs the shell in
a detached tmux session of its own server. Data Analysis, then "Print Survey
Schedule report", must start haldrun, whose picker shows the file; Enter
picks it, the report goes to the printer between the printer's compressed
print on and off, and the file is erased. Exit then ends it all, compressed
print switched off once more.

Usage: test_schedule_report.py ZARN_INSTALL ZARN Z HALDRUN DATA_DIR WRITE_CRNTPROJ
"""

import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import (  # noqa: E402
    COMPRESSED_OFF, COMPRESSED_ON, PRINTER_FIELDS, exit_z, install_with_project, read, start_z,
    wait_for_menu)
from tmux_session import Failure, absolute_arguments, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "schedule"

RECORD = 57


def string(text, capacity):
    data = text.encode("ascii")
    return bytes([len(data)]) + data.ljust(capacity, b"\0")


def header(site, year):
    return (bytes([0]) + string(site, 25) + string(year, 4)).ljust(RECORD, b"\0")


def time(start, name, date, at, deleted=0, refused=0):
    record = (bytes([3, 1 if start else 0]) + string(name, 30) + struct.pack("<3H", *date)
              + struct.pack("<2h", *at) + struct.pack("<3H", *date) + struct.pack("<2h", *at)
              + struct.pack("<2h", deleted, refused))
    assert len(record) == RECORD
    return record


# 4 May 2026 is a Monday.
TIME_FILE = (header("", "2026") + header("North Shore", "")
             + time(True, "Ann Berg", (5, 4, 2026), (8, 5))
             + time(False, "Ann Berg", (5, 4, 2026), (12, 30), 2, 1))


def prepare(home, zarn_install, zarn, z, haldrun, data, write_crntproj):
    """An installation with project 1 current, a printer that switches
    compressed print on with 27 15 and off with 18, and WEEK19.TME in the
    project's input directory."""
    system_dir = install_with_project(zarn_install, home, data, [zarn, z, haldrun],
                                      write_crntproj, PRINTER_FIELDS)
    time_file = os.path.join(system_dir, "PROJ1", "InpData", "WEEK19.TME")
    with open(time_file, "wb") as f:
        f.write(TIME_FILE)
    return system_dir, time_file


def check_report(printed):
    """Compressed print on, the report, compressed print off."""
    if not printed.startswith(COMPRESSED_ON):
        raise Failure(f"compressed print was not switched on first: {printed[:16]!r}")
    report = printed[len(COMPRESSED_ON):]
    if not report.endswith(b"\x0c\r\n" + COMPRESSED_OFF):
        raise Failure(f"the report does not end with the form feed and compressed print off: "
                      f"{report[-16:]!r}")
    for text in (b"SURVEY SCHEDULE REPORT     Survey Year: 2026",
                 b"Project: Lake Orrin", b"Site: North Shore", b"File Name: WEEK19",
                 b"Ann Berg", b"  8:05| 8:05", b" 12:30|12:30", b"  2  :  1  "):
        if text not in report:
            raise Failure(f"the report lacks {text!r}:\n{report.decode(errors='replace')}")


def main():
    programs = absolute_arguments(6, __doc__)

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir, time_file = prepare(home, *programs)
            printer = os.path.join(home, "LPT1.TXT")
            start_z(tmux, SESSION, system_dir, {"ZARN_PRINTER": printer})

            wait_for_menu(tmux, SESSION)
            tmux.send_keys(SESSION, "2")
            tmux.wait_for_text(SESSION, "Print Survey Schedule report")
            tmux.send_keys(SESSION, "3")
            tmux.wait_for_text(SESSION, "WEEK19.TME")
            tmux.send_keys(SESSION, "Enter")

            # The report printed, the file erased, the menu back.
            tmux.wait_until(SESSION, "the erased time file", lambda: not os.path.exists(time_file))
            tmux.wait_for_text(SESSION, "Print Survey Schedule report")
            check_report(read(printer))

            tmux.send_keys(SESSION, "Escape")
            tmux.wait_for_text(SESSION, "7 Exit")
            exit_z(tmux, SESSION)
            printed = read(printer)
            if not printed.endswith(COMPRESSED_OFF + COMPRESSED_OFF):
                raise Failure(f"Exit did not switch compressed print off: {printed[-8:]!r}")
            check_report(printed[:-len(COMPRESSED_OFF)])
            print("survey schedule report: ok")

    return run("schedule", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
