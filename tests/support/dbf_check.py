"""What the interoperation scripts share: a tool of the suite run headless in
a temporary system directory, and a table it wrote read back with
python3-dbfread and compared, layout and records, with what it should hold."""

import os
import subprocess
import sys

import dbfread


class Mismatch(Exception):
    pass


def check_equal(what, got, expected):
    if got != expected:
        raise Mismatch(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def run_tool(tool, system_dir, arguments):
    """Runs the tool in the system directory with none of the caller's
    settings, on the headless screen."""
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("ZARN_")}
    environment.update(ZARN_SYSTEM_DIR=system_dir, ZARN_SCREEN="headless")
    done = subprocess.run([tool, *arguments], cwd=system_dir, env=environment,
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Mismatch(f"{os.path.basename(tool)} {arguments} ended with {done.returncode}: "
                       f"{done.stderr.strip()}")


def check_table(path, what, fields, header_length, record_length, records):
    """Reads the table at path and compares its fields (name, type, length,
    decimals), its header and record lengths and its records (as dicts);
    gives the table for further checks."""
    if not os.path.isfile(path):
        raise Mismatch(f"{what}: no such file")
    table = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
    check_equal(f"{what}: fields",
                [(f.name, f.type, f.length, f.decimal_count) for f in table.fields], fields)
    check_equal(f"{what}: header length", table.header.headerlen, header_length)
    check_equal(f"{what}: record length", table.header.recordlen, record_length)
    check_equal(f"{what}: record count", table.header.numrecords, len(records))
    check_equal(f"{what}: records", [dict(record) for record in table], records)
    return table


def run_script(usage, name, run, done):
    """Runs run(TOOL) for the command line `script TOOL` and gives the exit
    status: 2 for another command line, 1 for a mismatch, reported."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Mismatch as mismatch:
        print(f"{name}: {mismatch}", file=sys.stderr)
        return 1
    print(f"{name}: {done}")
    return 0
