"""What the interoperation scripts share: a temporary system directory in which
dbf_tool runs, the dBASE text of values, and the way a script fails.

Usage in a script:  engine_tool.main(body)  where body(workspace) raises
Mismatch on a difference; main exits 1 with its message, 0 when all held.
"""

import datetime
import json
import os
import subprocess
import sys
import tempfile

# Every table is created on this date, so that the header's date can be checked.
CLOCK = datetime.datetime(2026, 12, 26, 8, 30, 0)


class Mismatch(Exception):
    pass


def check_equal(what, got, expected):
    if got != expected:
        raise Mismatch(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def check(condition, message):
    if not condition:
        raise Mismatch(message)


def dbase_text(type_, width, dec, value):
    """The field text of a value as dBASE writes it: characters left-aligned,
    numbers right-aligned with their decimals, dates as YYYYMMDD, logicals as
    T or F; None is a blank field."""
    if value is None:
        return " " * width
    if type_ == "C":
        text = value.ljust(width)
    elif type_ == "N":
        text = f"{value:{width}.{dec}f}" if dec else f"{value:{width}d}"
    elif type_ == "D":
        text = value.strftime("%Y%m%d")
    elif type_ == "L":
        text = "T" if value else "F"
    else:
        raise ValueError(f"no text for type {type_}")
    if len(text) != width:
        raise ValueError(f"{value!r} does not fit {type_}({width},{dec})")
    return text


class Workspace:
    """A system directory (C:\\ZARN) of its own, and dbf_tool run in it."""

    def __init__(self, tool, directory):
        self.tool = tool
        self.directory = directory
        self.env = dict(os.environ, ZARN_SYSTEM_DIR=directory,
                        ZARN_CLOCK=CLOCK.strftime("%Y-%m-%d %H:%M:%S"))

    def host(self, name):
        return os.path.join(self.directory, name)

    def run(self, *args):
        return subprocess.run([self.tool, *args], cwd=self.directory, env=self.env,
                              capture_output=True, timeout=60)

    def tool_ok(self, *args):
        """Runs the tool and fails unless it succeeded; its standard output."""
        result = self.run(*args)
        if result.returncode != 0:
            raise Mismatch(f"dbf_tool {' '.join(args)} exited {result.returncode}: "
                           f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    def dump(self, *args):
        """The tool's dump: field texts and names back as Latin-1 strings."""
        return json.loads(self.tool_ok(*args).decode("ascii"))


def main(body):
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} DBF_TOOL")
    with tempfile.TemporaryDirectory(prefix="zarn-interop-") as directory:
        try:
            body(Workspace(os.path.abspath(sys.argv[1]), directory))
        except Mismatch as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            sys.exit(1)
    print("ok")
