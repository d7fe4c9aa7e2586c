#!/usr/bin/env python3
"""The engine reads a dBASE III table that python3-dbf writes, and writes to it.

python3-dbf makes a table of C, N without and with decimals, D and L fields
with a blank record and one it marks deleted; dbf_tool's dump must give the
same field list and header date, and every field's text exactly as dBASE
writes it (numbers right-aligned). Then the engine appends, updates and
removes records of that table, and python3-dbf and python3-dbfread must read
the result.

Usage: test_engine_reads.py DBF_TOOL
"""

import datetime

import dbf
import dbfread

import engine_tool
from engine_tool import check_equal, dbase_text

TABLE = "DBFMADE.DBF"
SPEC = "NAME C(10); QTY N(5,0); PRICE N(8,2); DAY D; OK L"
FIELDS = [("NAME", "C", 10, 0), ("QTY", "N", 5, 0), ("PRICE", "N", 8, 2),
          ("DAY", "D", 8, 0), ("OK", "L", 1, 0)]
# (values, deleted); None is a blank field, which python3-dbf writes as
# blanks, and as "?" for a logical.
ROWS = [
    (("Widget", 7, 3.5, datetime.date(2026, 12, 26), True), False),
    (("Gadget", -1234, -1234.56, datetime.date(1999, 1, 2), False), True),
    ((None, None, None, None, None), False),
    (("ABCDEFGHIJ", 99999, 99999.99, datetime.date(1980, 1, 1), True), False),
    (("zero", 0, 0.0, datetime.date(2099, 12, 31), False), False),
]


def field_text(field, value):
    type_, width = field[1], field[2]
    if value is None and type_ == "L":
        return "?"
    return dbase_text(type_, width, field[3], value)


def write_with_dbf(path):
    table = dbf.Table(path, SPEC, dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for values, deleted in ROWS:
        table.append(values if values[0] is not None else ())
        if deleted:
            dbf.delete(table[-1])
    table.close()


def check_engine_reads(workspace):
    dumped = workspace.dump("dump", TABLE)
    with open(workspace.host(TABLE), "rb") as table:
        stored_date = list(table.read(4)[1:4])  # python3-dbf's own date of today
    check_equal("header date (year - 1900, month, day)", dumped["date"], stored_date)
    check_equal("record length", dumped["reclen"], 1 + sum(f[2] for f in FIELDS))
    check_equal("fields", [(f["name"], f["type"], f["width"], f["dec"]) for f in dumped["fields"]],
                FIELDS)
    check_equal("field offsets", [f["offset"] for f in dumped["fields"]], [1, 11, 16, 24, 32])
    check_equal("record count", dumped["count"], len(ROWS))
    expected = [("*" if deleted else " ", 1 if deleted else 0,
                 [field_text(field, value) for field, value in zip(FIELDS, values)])
                for values, deleted in ROWS]
    check_equal("records", [(r["mark"], r["status"], r["values"]) for r in dumped["records"]],
                expected)
    # The same fields found by the names in any case.
    by_name = workspace.dump("dump", TABLE, "ok", "Price", "NAME")
    check_equal("records by name", [r["values"] for r in by_name["records"]],
                [[texts[4], texts[2], texts[0]] for _, _, texts in expected])


def check_engine_writes(workspace):
    """The engine changes the table; the libraries read what it wrote."""
    workspace.tool_ok("append", TABLE, "NAME=appended", "QTY=   12", "PRICE=   -0.25",
                      "DAY=20261227", "OK=T")
    workspace.tool_ok("update", TABLE, "1", "QTY=  -77", "OK=F")
    workspace.tool_ok("remove", TABLE, "3")
    expected = [
        ({"NAME": "Widget", "QTY": -77, "PRICE": 3.5, "DAY": datetime.date(2026, 12, 26),
          "OK": False}, False),
        ({"NAME": "Gadget", "QTY": -1234, "PRICE": -1234.56, "DAY": datetime.date(1999, 1, 2),
          "OK": False}, True),
        ({"NAME": "ABCDEFGHIJ", "QTY": 99999, "PRICE": 99999.99, "DAY": datetime.date(1980, 1, 1),
          "OK": True}, False),
        ({"NAME": "zero", "QTY": 0, "PRICE": 0.0, "DAY": datetime.date(2099, 12, 31),
          "OK": False}, False),
        ({"NAME": "appended", "QTY": 12, "PRICE": -0.25, "DAY": datetime.date(2026, 12, 27),
          "OK": True}, False),
    ]
    path = workspace.host(TABLE)
    read = dbfread.DBF(path, encoding="latin-1", char_decode_errors="strict")
    check_equal("dbfread record count after the engine's changes", read.header.numrecords,
                len(expected))
    check_equal("dbfread live records after the engine's changes", [dict(r) for r in read],
                [values for values, deleted in expected if not deleted])
    check_equal("dbfread deleted records after the engine's changes",
                [dict(r) for r in read.deleted], [values for values, deleted in expected if deleted])
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        got = [({name: record[name.lower()] for name, _, _, _ in FIELDS}, dbf.is_deleted(record))
               for record in table]
    finally:
        table.close()
    for values, _ in got:
        values["NAME"] = values["NAME"].rstrip()
    check_equal("dbf records after the engine's changes", got, expected)


def body(workspace):
    write_with_dbf(workspace.host(TABLE))
    check_engine_reads(workspace)
    check_engine_writes(workspace)


if __name__ == "__main__":
    engine_tool.main(body)
