#!/usr/bin/env python3
"""python3-dbfread reads the tables Setup creates.

make_project_tables creates "ProjInfo.dbf" and PROJ1's seasons table and the
meter and recreation-use tables of 2005 in a temporary system directory;
dbfread must find the files under their names (the year as "05"), and read
each table's fields, its header and record lengths, and no record.

Usage: project_tables_interop.py MAKE_PROJECT_TABLES
"""

import os
import subprocess
import sys
import tempfile

import dbfread

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
FIGURES = ["TOTDY", "TOTRD", "OVRPP", "OVRHR", "OVRDY", "OVRRD", "DAYPP", "DAYHR", "DAYDY",
           "DAYRD", "PCNPP", "WTRPP", "FSHPP", "WTSPP", "HNTPP", "SWMPP", "TTOPP", "STSPP",
           "WNTPP"]


def weight(name):
    return (name, "N", 6, 2)


PROJINFO = ([("PROJDIR", "C", 8, 0), ("PROJWULK", "C", 5, 0), ("PROJNAME", "C", 20, 0),
             ("DISTNAME", "C", 20, 0), ("DIVNAME", "C", 20, 0)]
            + [(m + "SEASON", "N", 1, 0) for m in MONTHS]
            + [("STARTMONTH", "N", 2, 0), ("SEASONSSET", "L", 1, 0)])

SEASONS = ([weight("ABOTPCPPWT"), ("ACT1NAME", "C", 25, 0), ("ACT2NAME", "C", 25, 0),
            ("ACT3NAME", "C", 25, 0)]
           + [weight(n) for n in ["ADHRPPSNWT", "ADPPPVHWT", "AFSHPCPPWT", "AHNTPCPPWT",
                                  "ALAAXPVHWT", "ALVAPCAXWT", "ALVAPCVHWT", "ALVAPPVHWT"]]
           + [("ANAME", "C", 25, 0), ("AWULK", "C", 3, 0)]
           + [weight(n) for n in ["AOVNPPSNWT", "AOVPPPVHWT", "AOVRPCPPWT", "APCNPCPPWT",
                                  "ASTSPCPPWT", "ASWMPCPPWT", "ATTOPCPPWT", "AWNTPCPPWT",
                                  "AWTSPCPPWT"]]
           + [("DATAORIGIN", "N", 2, 0), ("FROMSITE", "C", 25, 0), ("METERINCR", "N", 1, 0),
              ("METERRDNG", "N", 8, 0), ("METERTYPE", "N", 1, 0)]
           + [weight(n) for n in ["PBOTPCPPWT", "PDHRPPSNWT", "PDPCPPLAWT", "PDPPPVHWT",
                                  "PFSHPCPPWT", "PHNTPCPPWT", "PLPAXPVHWT", "PLVPPCAXWT",
                                  "PLVPPCVHWT", "PLVPPPVHWT", "POVPPPVHWT", "POVRPCPPWT",
                                  "PPCNPCPPWT"]]
           + [("PNAME", "C", 20, 0), weight("PNIGHTS"), ("PWULK", "C", 5, 0)]
           + [weight(n) for n in ["PSTSPCPPWT", "PSWMPCPPWT", "PTTOPCPPWT", "PWNTPCPPWT",
                                  "PWTSPCPPWT"]]
           + [("SEASON", "N", 1, 0), ("SITENAME", "C", 25, 0), ("SRVDAY", "N", 2, 0),
              ("SRVMONTH", "N", 2, 0), ("SRVYEAR", "N", 4, 0), ("TRFCDIRS", "N", 1, 0),
              ("SYSTEM1", "C", 20, 0), ("SYSTEM2", "C", 20, 0)])

METER = ([("AWULK", "C", 3, 0), ("YEAR", "N", 4, 0), ("ANAME", "C", 25, 0),
          ("SITENAME", "C", 25, 0)]
         + [(m + "RDNG", "N", 9, 0) for m in MONTHS]
         + [(m + "DIFF", "N", 9, 0) for m in MONTHS]
         + [(m + "MODE", "N", 1, 0) for m in MONTHS])

RECUSE = ([("PNAME", "C", 20, 0), ("PWULK", "C", 5, 0), ("ANAME", "C", 25, 0),
           ("AWULK", "C", 3, 0), ("MONTH", "N", 2, 0), ("YEAR", "N", 4, 0),
           ("SEASON", "N", 1, 0), ("MRDNG", "N", 9, 0)]
          + [field for place in "AP"
             for field in [(place + "TOTPP", "N", 10, 2), (place + "TOTHR", "N", 10, 0)]
             + [(place + f, "N", 10, 2) for f in FIGURES]])

TABLES = [
    (["ProjInfo.dbf"], PROJINFO, 641, 89),
    (["PROJ1", "SeasData", "Seasons.dbf"], SEASONS, 1857, 463),
    (["PROJ1", "SeasData", "Meter05.dbf"], METER, 1313, 286),
    (["PROJ1", "SeasData", "RecUse05.dbf"], RECUSE, 1633, 490),
]


class Mismatch(Exception):
    pass


def check_equal(what, got, expected):
    if got != expected:
        raise Mismatch(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def make(tool, system_dir):
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("ZARN_")}
    environment.update(ZARN_SYSTEM_DIR=system_dir, ZARN_SCREEN="headless")
    done = subprocess.run([tool, "2005"], cwd=system_dir, env=environment,
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Mismatch(f"make_project_tables ended with {done.returncode}: "
                       f"{done.stderr.strip()}")


def check_table(path, fields, header_length, record_length):
    name = os.path.basename(path)
    if not os.path.isfile(path):
        raise Mismatch(f"{name}: no such file")
    table = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
    check_equal(f"{name}: fields",
                [(f.name, f.type, f.length, f.decimal_count) for f in table.fields], fields)
    check_equal(f"{name}: header length", table.header.headerlen, header_length)
    check_equal(f"{name}: record length", table.header.recordlen, record_length)
    check_equal(f"{name}: record count", table.header.numrecords, 0)
    check_equal(f"{name}: records", list(table), [])


def run(tool):
    with tempfile.TemporaryDirectory(prefix="zarn-tables-") as system_dir:
        os.makedirs(os.path.join(system_dir, "PROJ1", "SeasData"))
        make(tool, system_dir)
        for parts, fields, header_length, record_length in TABLES:
            check_table(os.path.join(system_dir, *parts), fields, header_length, record_length)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Mismatch as mismatch:
        print(f"project_tables_interop: {mismatch}", file=sys.stderr)
        return 1
    print("project_tables_interop: the four tables read back as created")
    return 0


if __name__ == "__main__":
    sys.exit(main())
