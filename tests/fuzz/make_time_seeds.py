#!/usr/bin/env python3
"""Writes the seed files of the survey time file fuzzer into a folder: small
".TME" files of 57-byte records from which the fuzzer's mutations start (a
header only, a week of periods opened and closed, a late header, a day with
all its slots taken and one more, a closing before any opening, a month out
of range, length bytes past their fields).

Usage: make_time_seeds.py FOLDER
"""

import os
import struct
import sys

RECORD = 57


def string(text, capacity, length=None):
    data = text.encode("ascii")[:capacity]
    return bytes([len(data) if length is None else length]) + data.ljust(capacity, b"\0")


def header(site, year, site_length=None, year_length=None):
    record = bytes([0]) + string(site, 25, site_length) + string(year, 4, year_length)
    return record.ljust(RECORD, b"\0")


def time(start, name, date, at, system_time, deleted=0, refused=0, name_length=None):
    month, day, year = date
    record = (bytes([3, 1 if start else 0]) + string(name, 30, name_length)
              + struct.pack("<3H", month, day, year) + struct.pack("<2h", *at)
              + struct.pack("<3H", month, day, year) + struct.pack("<2h", *system_time)
              + struct.pack("<2h", deleted, refused))
    assert len(record) == RECORD
    return record


def period(name, date, start, stop, deleted=0, refused=0):
    return (time(True, name, date, start, (start[0], start[1] + 1))
            + time(False, name, date, stop, (stop[0], stop[1] + 1), deleted, refused))


def seeds():
    week = [(5, d, 2026) for d in range(4, 11)]
    yield "header_only.tme", header("North Shore", "2026")
    yield "week.tme", header("North Shore", "2026") + header("North Shore", "") + b"".join(
        period(f"Interviewer {i}", date, (8 + i, 5), (12, 30), i, 1)
        for i, date in enumerate(week))
    yield "late_header.tme", (header("", "2026") + period("Ann Berg", week[0], (8, 0), (9, 0))
                              + header("Second Site", ""))
    yield "full_day.tme", header("", "2026") + b"".join(
        period(f"I{i}", week[0], (8, 0), (9, 0)) for i in range(51))
    yield "closing_first.tme", header("", "2026") + time(False, "Ann", week[0], (9, 0), (9, 1))
    yield "month_13.tme", header("", "2026") + period("Ann", (13, 4, 2026), (8, 0), (9, 0))
    yield "length_bytes.tme", (header("Site", "2026", 255, 255) + header("Short", "", 255)
                               + time(True, "Ann", week[0], (6, 7), (6, 8), name_length=255))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
