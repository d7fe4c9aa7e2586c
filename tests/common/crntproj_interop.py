#!/usr/bin/env python3
"""python3-dbfread reads "CrntProj.dbf" as the system writes it.

write_crntproj stores a current project and printer with WRITECRNTPROJINFO
in a temporary system directory; dbfread must see the ten fields, the header
and record lengths, one record, and the values: PROJNUM as a number (0, no
project, for a number the three digits cannot hold), the texts, PRINTERSEL as
a logical and the control strings packed three digits per byte.

Usage: crntproj_interop.py WRITE_CRNTPROJ
"""

import os
import subprocess
import sys
import tempfile

import dbfread

FIELDS = [("PROJNUM", "N", 3, 0), ("PROJDIR", "C", 8, 0), ("PROJWULK", "C", 5, 0),
          ("PROJNAME", "C", 20, 0), ("DISTNAME", "C", 20, 0), ("DIVNAME", "C", 20, 0),
          ("PRINTERSEL", "L", 1, 0), ("PRINTERNAM", "C", 40, 0), ("COMPON", "C", 30, 0),
          ("COMPOFF", "C", 30, 0)]
HEADER_LENGTH = 353
RECORD_LENGTH = 178

LAKE = ["7", "PROJ7", "12345", "Lake Lotawana", "Kansas City", "Missouri River", "T",
        "Line printer", "27,15", "18"]
LAKE_RECORD = {"PROJNUM": 7, "PROJDIR": "PROJ7", "PROJWULK": "12345",
               "PROJNAME": "Lake Lotawana", "DISTNAME": "Kansas City",
               "DIVNAME": "Missouri River", "PRINTERSEL": True, "PRINTERNAM": "Line printer",
               "COMPON": "027015", "COMPOFF": "018"}


class Mismatch(Exception):
    pass


def check_equal(what, got, expected):
    if got != expected:
        raise Mismatch(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def write(tool, system_dir, arguments):
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("ZARN_")}
    environment.update(ZARN_SYSTEM_DIR=system_dir, ZARN_SCREEN="headless")
    done = subprocess.run([tool, *arguments], cwd=system_dir, env=environment,
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Mismatch(f"write_crntproj {arguments} ended with {done.returncode}: "
                       f"{done.stderr.strip()}")


def table_path(system_dir):
    names = [name for name in os.listdir(system_dir) if name.lower() == "crntproj.dbf"]
    check_equal("CrntProj.dbf in the system directory", len(names), 1)
    return os.path.join(system_dir, names[0])


def check_table(system_dir, expected, step):
    table = dbfread.DBF(table_path(system_dir), encoding="cp437", char_decode_errors="strict")
    check_equal(f"{step}: fields",
                [(f.name, f.type, f.length, f.decimal_count) for f in table.fields], FIELDS)
    check_equal(f"{step}: header length", table.header.headerlen, HEADER_LENGTH)
    check_equal(f"{step}: record length", table.header.recordlen, RECORD_LENGTH)
    check_equal(f"{step}: record count", table.header.numrecords, 1)
    check_equal(f"{step}: records", [dict(record) for record in table], [expected])
    check_equal(f"{step}: deleted records", len(list(table.deleted)), 0)


def run(tool):
    with tempfile.TemporaryDirectory(prefix="zarn-crntproj-") as system_dir:
        write(tool, system_dir, LAKE)
        check_table(system_dir, LAKE_RECORD, "a new table")

        # Rewritten in place: no project and no printer.
        write(tool, system_dir, ["0", "", "", "", "", "", "F", "", "", ""])
        check_table(system_dir,
                    {"PROJNUM": 0, "PROJDIR": "", "PROJWULK": "", "PROJNAME": "",
                     "DISTNAME": "", "DIVNAME": "", "PRINTERSEL": False, "PRINTERNAM": "",
                     "COMPON": "", "COMPOFF": ""},
                    "no project")

        # Numbers the field cannot hold are stored as no project.
        for number in ("-1", "1234"):
            write(tool, system_dir, [number] + LAKE[1:])
            check_table(system_dir, dict(LAKE_RECORD, PROJNUM=0), f"PROJNUM {number}")

        # Ten control bytes fill the packed field; long texts are cut.
        write(tool, system_dir,
              ["999", "ABCDEFGHIJ", "W", "N" * 25, "D", "V", "T", "P" * 45,
               "0,1,9,10,99,100,127,128,200,255", "27"])
        check_table(system_dir,
                    {"PROJNUM": 999, "PROJDIR": "ABCDEFGH", "PROJWULK": "W",
                     "PROJNAME": "N" * 20, "DISTNAME": "D", "DIVNAME": "V",
                     "PRINTERSEL": True, "PRINTERNAM": "P" * 40,
                     "COMPON": "000001009010099100127128200255", "COMPOFF": "027"},
                    "full fields")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Mismatch as mismatch:
        print(f"crntproj_interop: {mismatch}", file=sys.stderr)
        return 1
    print("crntproj_interop: CrntProj.dbf read back as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
