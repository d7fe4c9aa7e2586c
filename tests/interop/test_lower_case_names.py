#!/usr/bin/env python3
"""A table whose field names another writer stored in lower case (and mixed
case) is read by the engine: its fields are found by their names in any case,
their values are those written, and a record can be changed through them.

The table is written byte by byte (raw_dbf); python3-dbfread reads it first,
to show that it is a table another reader takes as written.

Usage: test_lower_case_names.py DBF_TOOL
"""

import dbfread

import engine_tool
import raw_dbf
from engine_tool import check_equal

TABLE = "LOWER.DBF"
FIELDS = [("name", "C", 10, 0), ("qty", "N", 5, 0), ("Price", "N", 8, 2), ("day", "D", 8, 0),
          ("ok", "L", 1, 0)]
RECORDS = [
    (" ", ["Widget    ", "    7", "    3.50", "20261226", "T"]),
    ("*", ["Gadget    ", "-1234", "-1234.56", "19990102", "F"]),
    (" ", ["zero      ", "    0", "    0.00", "20991231", "?"]),
]


def body(workspace):
    path = workspace.host(TABLE)
    with open(path, "wb") as table:
        table.write(raw_dbf.table_bytes(FIELDS, RECORDS))

    other = dbfread.DBF(path, encoding="latin-1", char_decode_errors="strict")
    check_equal("names as dbfread reads them", other.field_names, [f[0] for f in FIELDS])
    check_equal("dbfread's first value", next(iter(other))["qty"], 7)

    dumped = workspace.dump("dump", TABLE)
    check_equal("fields as stored", [(f["name"], f["type"], f["width"], f["dec"])
                                     for f in dumped["fields"]], FIELDS)
    check_equal("records", [(r["mark"], r["values"]) for r in dumped["records"]], RECORDS)

    for names in (["NAME", "QTY", "PRICE", "DAY", "OK"], ["Name", "qTy", "price", "Day", "oK"]):
        by_name = workspace.dump("dump", TABLE, *names)
        check_equal(f"values found by {names}", [r["values"] for r in by_name["records"]],
                    [texts for _, texts in RECORDS])

    workspace.tool_ok("update", TABLE, "3", "QTY=   42", "price=   42.42", "Ok=T")
    changed = workspace.dump("dump", TABLE, "qty", "PRICE", "ok")
    check_equal("record 3 changed through the names", changed["records"][2]["values"],
                ["   42", "   42.42", "T"])
    check_equal("the names after the change", [f["name"] for f in workspace.dump(
        "dump", TABLE)["fields"]], [f[0] for f in FIELDS])


if __name__ == "__main__":
    engine_tool.main(body)
