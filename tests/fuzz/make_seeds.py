#!/usr/bin/env python3
"""Writes the seed tables of the table fuzzers into a folder: small valid
dBASE III tables of each kind the engine meets, from which the fuzzers'
mutations start (every field type, deletion marks, lower-case names, the
three end-of-file forms, field lists that need the name table's chains and
one too long for it, enough records to move a 64-record window). With
--change, each table comes after scripts of changes, as fuzz_change_table
reads its inputs (tests/fuzz/change_table.h).

Usage: make_seeds.py [--change] FOLDER
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "interop"))
import raw_dbf  # noqa: E402

NAME_FIELD = [("NAME", "C", 10, 0)]
ALL_TYPES = [("NAME", "C", 10, 0), ("QTY", "N", 5, 0), ("PRICE", "N", 8, 2),
             ("DAY", "D", 8, 0), ("OK", "L", 1, 0), ("NOTES", "M", 10, 0)]
ALL_TYPES_RECORDS = [
    (" ", ["Widget    ", "    7", "    3.50", "20261226", "T", "         1"]),
    ("*", ["Gadget    ", "-1234", "-1234.56", "19990102", "F", "          "]),
    (" ", ["          ", "     ", "        ", "        ", "?", "          "]),
]


def numbered_fields(count, prefix):
    """`count` one-character fields with names that share most of their letters."""
    return [(f"{prefix}{k:03d}", "C", 1, 0) for k in range(1, count + 1)]


def one_record(fields, text="x"):
    return [(" ", [text * width for _, _, width, _ in fields])]


def name_records(count):
    return [(" ", [f"NAME{k:06d}"]) for k in range(1, count + 1)]


def seeds():
    lower = [(name.lower(), type_, width, dec) for name, type_, width, dec in ALL_TYPES[:5]]
    lower_records = [(mark, texts[:5]) for mark, texts in ALL_TYPES_RECORDS]
    forty = numbered_fields(40, "AREA")
    chained = numbered_fields(100, "WEIGHT")
    too_many = numbered_fields(128, "F")
    return {
        "empty.dbf": raw_dbf.table_bytes(NAME_FIELD, [], tail=b"\x1a" * 5),
        "names.dbf": raw_dbf.table_bytes(NAME_FIELD, name_records(3)),
        "no_end_mark.dbf": raw_dbf.table_bytes(NAME_FIELD, name_records(2), tail=b""),
        "five_end_marks.dbf": raw_dbf.table_bytes(NAME_FIELD, name_records(2), tail=b"\x1a" * 5),
        "window.dbf": raw_dbf.table_bytes([("N", "N", 1, 0)], [(" ", [str(k % 10)])
                                                               for k in range(150)]),
        "all_types.dbf": raw_dbf.table_bytes(ALL_TYPES, ALL_TYPES_RECORDS, fmt=0x83),
        "lower_case.dbf": raw_dbf.table_bytes(lower, lower_records),
        "forty_fields.dbf": raw_dbf.table_bytes(forty, one_record(forty)),
        "chained_names.dbf": raw_dbf.table_bytes(chained, one_record(chained)),
        "128_fields.dbf": raw_dbf.table_bytes(too_many, one_record(too_many)),
    }


# Steps of a change script: what to do, then two arguments.
APPEND, INSERT, UPDATE, REMOVE, READ, PUT_VALUE, REOPEN, LOCK = range(8)


def script(settings, window, steps):
    """A script's head (open mode, method and write-through; window; step
    count) and its steps."""
    return bytes([settings, window, len(steps)]) + b"".join(bytes(step) for step in steps)


# One user, one-record window; shared with a 10-record window centred;
# written back only at close with a 3-record window; automatic locking.
SCRIPTS = [
    script(9, 0, [(APPEND, 1, 2), (INSERT, 1, 3), (READ, 1, 0), (UPDATE, 2, 4),
                  (PUT_VALUE, 1, 5), (REMOVE, 1, 0), (REOPEN, 0, 0), (READ, 2, 0)]),
    script(13, 10, [(READ, 3, 0), (INSERT, 2, 7), (LOCK, 0, 0), (REMOVE, 3, 0),
                    (APPEND, 3, 1), (UPDATE, 255, 9), (READ, 4, 0)]),
    script(27, 3, [(UPDATE, 1, 1), (APPEND, 2, 2), (INSERT, 1, 4), (REMOVE, 2, 0),
                   (REOPEN, 0, 0), (PUT_VALUE, 2, 3)]),
    script(11, 64, [(APPEND, 0, 0), (APPEND, 1, 1), (REMOVE, 1, 0), (INSERT, 1, 1),
                    (LOCK, 0, 0), (READ, 1, 0)]),
]


def main():
    arguments = sys.argv[1:]
    change = arguments[:1] == ["--change"]
    if change:
        arguments = arguments[1:]
    if len(arguments) != 1:
        sys.exit(f"usage: {sys.argv[0]} [--change] FOLDER")
    folder = arguments[0]
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds().items():
        inputs = [(f"{name}.{k}", steps + data) for k, steps in enumerate(SCRIPTS)] if change \
            else [(name, data)]
        for input_name, input_data in inputs:
            with open(os.path.join(folder, input_name), "wb") as seed:
                seed.write(input_data)


if __name__ == "__main__":
    main()
