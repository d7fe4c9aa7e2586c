#!/usr/bin/env python3
"""python3-dbfread reads the tables Setup creates.

make_project_tables creates "ProjInfo.dbf" and PROJ1's seasons table and the
meter and recreation-use tables of 2005 in a temporary system directory;
dbfread must find the files under their names (the year as "05"), and read
each table's fields, its header and record lengths, and no record.

Usage: project_tables_interop.py MAKE_PROJECT_TABLES
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from dbf_check import check_table, run_script, run_tool  # noqa: E402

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


def run(tool):
    with tempfile.TemporaryDirectory(prefix="zarn-tables-") as system_dir:
        os.makedirs(os.path.join(system_dir, "PROJ1", "SeasData"))
        run_tool(tool, system_dir, ["2005"])
        for parts, fields, header_length, record_length in TABLES:
            check_table(os.path.join(system_dir, *parts), parts[-1], fields, header_length,
                        record_length, [])


if __name__ == "__main__":
    sys.exit(run_script(__doc__, "project_tables_interop", run,
                        "the four tables read back as created"))
