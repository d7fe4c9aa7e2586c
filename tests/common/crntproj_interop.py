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
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from dbf_check import check_equal, check_table, run_script, run_tool  # noqa: E402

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


def table_path(system_dir):
    names = [name for name in os.listdir(system_dir) if name.lower() == "crntproj.dbf"]
    check_equal("CrntProj.dbf in the system directory", len(names), 1)
    return os.path.join(system_dir, names[0])


def check_crntproj(system_dir, expected, step):
    table = check_table(table_path(system_dir), step, FIELDS, HEADER_LENGTH, RECORD_LENGTH,
                        [expected])
    check_equal(f"{step}: deleted records", len(list(table.deleted)), 0)


def run(tool):
    with tempfile.TemporaryDirectory(prefix="zarn-crntproj-") as system_dir:
        run_tool(tool, system_dir, LAKE)
        check_crntproj(system_dir, LAKE_RECORD, "a new table")

        # Rewritten in place: no project and no printer.
        run_tool(tool, system_dir, ["0", "", "", "", "", "", "F", "", "", ""])
        check_crntproj(system_dir,
                       {"PROJNUM": 0, "PROJDIR": "", "PROJWULK": "", "PROJNAME": "",
                        "DISTNAME": "", "DIVNAME": "", "PRINTERSEL": False, "PRINTERNAM": "",
                        "COMPON": "", "COMPOFF": ""},
                       "no project")

        # Numbers the field cannot hold are stored as no project.
        for number in ("-1", "1234"):
            run_tool(tool, system_dir, [number] + LAKE[1:])
            check_crntproj(system_dir, dict(LAKE_RECORD, PROJNUM=0), f"PROJNUM {number}")

        # Ten control bytes fill the packed field; long texts are cut.
        run_tool(tool, system_dir,
                 ["999", "ABCDEFGHIJ", "W", "N" * 25, "D", "V", "T", "P" * 45,
                  "0,1,9,10,99,100,127,128,200,255", "27"])
        check_crntproj(system_dir,
                       {"PROJNUM": 999, "PROJDIR": "ABCDEFGH", "PROJWULK": "W",
                        "PROJNAME": "N" * 20, "DISTNAME": "D", "DIVNAME": "V",
                        "PRINTERSEL": True, "PRINTERNAM": "P" * 40,
                        "COMPON": "000001009010099100127128200255", "COMPOFF": "027"},
                       "full fields")


if __name__ == "__main__":
    sys.exit(run_script(__doc__, "crntproj_interop", run, "CrntProj.dbf read back as written"))
