#!/usr/bin/env python3
"""The merge of a survey file pair in a real terminal: in a temporary
installation with a current project whose input directory holds the pair
S1.DAY and S1.END, the start command Z runs the shell in a detached tmux
session of its own server. Data Analysis, then "Prepare PLIM files for
analysis", starts Brisken; the pair is picked, the meter readings 1000, 1600
and 2000 are typed, the increment " 1" taken and remark reports asked for.
The merge must leave S1.LFA, S1.TME and S1.TX1 and erase the pair, and the
shell's menu must come back. Exit then ends it all.

Usage: test_merge.py ZARN_INSTALL ZARN Z BRISKEN DATA_DIR WRITE_CRNTPROJ
"""

import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import (  # noqa: E402
    MAKER_LINE, NO_PRINTER_FIELDS, exit_z, install_with_project, read, start_z)
from tmux_session import Failure, absolute_arguments, run  # noqa: E402

DEADLINE_S = 15.0
SESSION = "merge"

CARD = 322
ANALYSIS = 173
TIME = 57


def counted(text, length):
    """A string of at most `length` characters: its length byte, then the
    characters, zero-filled."""
    data = text.encode("ascii")
    return bytes([len(data)]) + data + bytes(length - len(data))


def card(kind, fields):
    """A survey card of the kind, with (offset, bytes) fields."""
    data = bytearray(CARD)
    data[0] = kind
    for offset, value in fields:
        data[offset:offset + len(value)] = value
    return bytes(data)


def survey_file(weekday):
    head1 = card(0, [
        (1, counted("Lake Orrin", 20)), (22, counted("WK01", 5)), (28, bytes([weekday])),
        (29, bytes([2])), (30, struct.pack("<HHH", 6, 13, 2005)), (38, counted("North Ramp", 25)),
        (137, bytes([1])),
    ])
    head2 = card(3, [(1, counted("Beach", 25)), (27, counted("101", 3))])
    start = card(2, [(13, struct.pack("<hhhh", 8, 0, 8, 0)), (21, counted("START", 9)),
                     (31, counted("Avery Holt", 25))])
    stop = card(2, [(13, struct.pack("<hhhh", 12, 0, 12, 0)), (21, counted("STOP", 9)),
                    (31, counted("Avery Holt", 25))])
    data = [card(1, [(1, bytes([n, 2])), (60, bytes([1])), (69, counted("Remark", 30)),
                     (317, struct.pack("<HH", 9, 30))]) for n in (1, 2)]
    return head1 + head2 + start + b"".join(data) + stop


def prepare(home, zarn_install, zarn, z, brisken, data, write_crntproj):
    system_dir = install_with_project(zarn_install, home, data, [zarn, z, brisken],
                                      write_crntproj, NO_PRINTER_FIELDS)
    input_dir = os.path.join(system_dir, "PROJ1", "InpData")
    for name, weekday in (("S1.DAY", 1), ("S1.END", 2)):
        with open(os.path.join(input_dir, name), "wb") as f:
            f.write(survey_file(weekday))
    return system_dir, input_dir


# The keys of the merge, each group typed once its screen shows the text.
STEPS = [
    (MAKER_LINE, ["2"]),
    ("Prepare PLIM files for analysis", ["2"]),
    ("S1.DAY", ["Enter"]),
    ("F10- Merge files", ["F10"]),
    ("Enter Beginning Monday meter reading", ["1000", "Enter"]),
    ("Enter Friday meter reading", ["1600", "Enter"]),
    ("Enter Ending Monday meter reading", ["2000", "Enter"]),
    ("Weekday traffic: 60%", ["Enter"]),
    ("Send remarks to a text file", ["y", "Enter"]),
    ("Is this correct", ["y", "Enter"]),
]


def check_outputs(input_dir):
    names = sorted(os.listdir(input_dir))
    if names != ["S1.LFA", "S1.TME", "S1.TX1"]:
        raise Failure(f"the input directory holds {names}")
    analysis = read(os.path.join(input_dir, "S1.LFA"))
    # One area: the weekday header and its two data records, then the
    # weekend's.
    if len(analysis) != 6 * ANALYSIS:
        raise Failure(f"S1.LFA is {len(analysis)} bytes long")
    readings = struct.unpack_from("<iii", analysis, 92)
    if readings != (1000, 1600, 2000) or analysis[104] != 60 or analysis[105] != 1:
        raise Failure(f"the header holds the readings {readings}, {analysis[104]} %, "
                      f"increment {analysis[105]}")
    if [analysis[n * ANALYSIS] for n in range(6)] != [0, 2, 2, 0, 2, 2]:
        raise Failure("S1.LFA does not hold a header and two data records per pass")
    times = read(os.path.join(input_dir, "S1.TME"))
    if len(times) != 6 * TIME or [times[n * TIME] for n in range(6)] != [0, 3, 3, 0, 3, 3]:
        raise Failure(f"S1.TME holds {times!r}")
    report = read(os.path.join(input_dir, "S1.TX1"))
    if not report.startswith(b"\r\nRemark Field Report\r\n") or not report.endswith(b"\x0c\r\n"):
        raise Failure(f"S1.TX1 holds {report!r}")


def main():
    programs = absolute_arguments(6, __doc__)

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
            system_dir, input_dir = prepare(home, *programs)
            start_z(tmux, SESSION, system_dir)

            for shown, keys in STEPS:
                tmux.wait_for_text(SESSION, shown)
                for key in keys:
                    tmux.send_keys(SESSION, key)

            # The shell's menu comes back once the merge has ended.
            tmux.wait_for_text(SESSION, "Data Analysis Menu")
            check_outputs(input_dir)

            tmux.send_keys(SESSION, "Escape")
            tmux.wait_for_text(SESSION, "Main Menu")
            exit_z(tmux, SESSION)
            print("merge through Z: ok")

    return run("merge", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
