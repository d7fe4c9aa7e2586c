#!/usr/bin/env python3
"""python3-dbfread and python3-dbf read the tables the engine writes.

A table of the types the system uses (C, N without and with decimals, D, L)
goes through appends, inserts in the middle and at the front, updates and
removals, all made by dbf_tool; after each step both libraries must see the
same field list, header date, record count, values and deletion marks as the
model the script keeps. The steps run with the default one-record window,
with a 64-record window, and with records written back only when the window
moves and at close.

Usage: test_engine_writes.py DBF_TOOL
"""

import datetime

import dbf
import dbfread

import engine_tool
from engine_tool import check_equal, dbase_text

FIELDS = [("NAME", "C", 10, 0), ("QTY", "N", 5, 0), ("PRICE", "N", 8, 2),
          ("DAY", "D", 8, 0), ("OK", "L", 1, 0)]
RECORD_LENGTH = 1 + sum(width for _, _, width, _ in FIELDS)
TABLE = "T.DBF"

SETTINGS = [[], ["--window=64"], ["--deferred"], ["--window=64", "--deferred"]]


def row(name, qty, price, day, ok, deleted=False):
    return {"values": {"NAME": name, "QTY": qty, "PRICE": price, "DAY": day, "OK": ok},
            "deleted": deleted}


# Right-aligned numbers of every width, negatives, zero, the widest values,
# blank numbers, dates and logicals.
FIRST_ROWS = [
    row("Widget", 7, 3.5, datetime.date(2026, 12, 26), True),
    row("Gadget", -1234, -1234.56, datetime.date(1999, 1, 2), False),
    row("", None, None, None, None),
    row("ABCDEFGHIJ", 99999, 99999.99, datetime.date(1980, 1, 1), True),
    row("zero", 0, 0.0, datetime.date(2099, 12, 31), False),
]


def field_arguments(record, names=None):
    """NAME=TEXT arguments for dbf_tool: every field, or those named."""
    arguments = ["--mark=*"] if record["deleted"] else []
    for name, type_, width, dec in FIELDS:
        if names is None or name in names:
            arguments.append(f"{name}={dbase_text(type_, width, dec, record['values'][name])}")
    return arguments


def dbfread_value(type_, value):
    """A model value as dbfread gives it back: characters without trailing blanks."""
    return (value or "") if type_ == "C" else value


def check_dbfread(path, model, step):
    table = dbfread.DBF(path, encoding="latin-1", char_decode_errors="strict")
    check_equal(f"{step}: dbfread date", table.date, engine_tool.CLOCK.date())
    check_equal(f"{step}: dbfread record count", table.header.numrecords, len(model))
    check_equal(f"{step}: dbfread record length", table.header.recordlen, RECORD_LENGTH)
    check_equal(f"{step}: dbfread fields",
                [(f.name, f.type, f.length, f.decimal_count) for f in table.fields], FIELDS)
    for deleted, records in ((False, list(table)), (True, list(table.deleted))):
        expected = [{name: dbfread_value(type_, r["values"][name]) for name, type_, _, _ in FIELDS}
                    for r in model if r["deleted"] == deleted]
        check_equal(f"{step}: dbfread {'deleted' if deleted else 'live'} records",
                    [dict(record) for record in records], expected)


def check_dbf(path, model, step):
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        check_equal(f"{step}: dbf date", table.last_update, engine_tool.CLOCK.date())
        check_equal(f"{step}: dbf fields",
                    [(name.upper(), chr(table.field_info(name)[0]), table.field_info(name)[1],
                      table.field_info(name)[2]) for name in table.field_names], FIELDS)
        check_equal(f"{step}: dbf record count", len(table), len(model))
        for number, (record, expected) in enumerate(zip(table, model), start=1):
            got = {name: record[name.lower()] for name, _, _, _ in FIELDS}
            got["NAME"] = got["NAME"].rstrip()
            wanted = {name: dbfread_value(type_, expected["values"][name])
                      for name, type_, _, _ in FIELDS}
            check_equal(f"{step}: dbf record {number}", got, wanted)
            check_equal(f"{step}: dbf deletion mark of record {number}",
                        dbf.is_deleted(record), expected["deleted"])
    finally:
        table.close()


def check_engine(workspace, model, step):
    """The engine's own reading agrees with the model, byte for byte."""
    dumped = workspace.dump("dump", TABLE)
    check_equal(f"{step}: engine record count", dumped["count"], len(model))
    got = [(r["mark"], r["status"], r["values"]) for r in dumped["records"]]
    expected = [("*" if r["deleted"] else " ", 1 if r["deleted"] else 0,
                 [dbase_text(type_, width, dec, r["values"][name])
                  for name, type_, width, dec in FIELDS]) for r in model]
    check_equal(f"{step}: engine records", got, expected)


def check_all(workspace, model, step):
    path = workspace.host(TABLE)
    check_dbfread(path, model, step)
    check_dbf(path, model, step)
    check_engine(workspace, model, step)


def run_steps(workspace, settings):
    label = " ".join(settings) or "default window"

    def tool(*args):
        workspace.tool_ok(*settings, *args)

    specs = [f"{name}:{type_}:{width}:{dec}" for name, type_, width, dec in FIELDS]
    tool("create", TABLE, *specs)
    model = []
    check_all(workspace, model, f"{label}, created")

    for record in FIRST_ROWS:
        tool("append", TABLE, *field_arguments(record))
        model.append(record)
    check_all(workspace, model, f"{label}, appended")

    inserted = [(1, row("first", 1, 0.01, datetime.date(2000, 2, 29), True)),
                (4, row("middle", -5, -0.5, datetime.date(2012, 6, 15), False)),
                (7, row("before end", 42, 4.2, datetime.date(2020, 3, 1), True))]
    for recno, record in inserted:
        tool("insert", TABLE, str(recno), *field_arguments(record))
        model.insert(recno - 1, record)
        check_all(workspace, model, f"{label}, inserted before {recno}")

    # An update that names some fields keeps the others.
    model[1]["values"].update(QTY=321, OK=False)
    tool("update", TABLE, "2", *field_arguments(model[1], {"QTY", "OK"}))
    model[-1]["values"].update(NAME="last", PRICE=765.43, DAY=datetime.date(2001, 9, 9))
    tool("update", TABLE, str(len(model)), *field_arguments(model[-1], {"NAME", "PRICE", "DAY"}))
    check_all(workspace, model, f"{label}, updated")

    # Removal moves the later records down: the first, one in the middle, the last.
    for place in ("first", "middle", "last"):
        recno = {"first": 1, "middle": len(model) // 2, "last": len(model)}[place]
        tool("remove", TABLE, str(recno))
        del model[recno - 1]
        check_all(workspace, model, f"{label}, removed {recno}")

    # Deletion marks written by the tool, by an append and by an update.
    marked = row("marked", 13, 1.3, datetime.date(2010, 10, 10), False, deleted=True)
    tool("append", TABLE, *field_arguments(marked))
    model.append(marked)
    model[0]["deleted"] = True
    tool("update", TABLE, "1", "--mark=*")
    check_all(workspace, model, f"{label}, marked deleted")


def body(workspace):
    for settings in SETTINGS:
        run_steps(workspace, settings)


if __name__ == "__main__":
    engine_tool.main(body)
