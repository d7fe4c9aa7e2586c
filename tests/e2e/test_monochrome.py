#!/usr/bin/env python3
"""The menus on a terminal without colours (TERM=vt100), in a real terminal:
the start command Z of a temporary installation in a detached tmux session
of its own server. The main menu's bar must stand out from the other items
by more than bold, with the colours a new installation gets there and with
the items changed to yellow on blue; its headings must show.

Usage: test_monochrome.py ZARN_INSTALL ZARN Z DATA_DIR
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installation import exit_z, install, start_z, wait_for_menu  # noqa: E402
from tmux_session import Failure, absolute_arguments, run  # noqa: E402

DEADLINE_S = 15.0

# The monochrome screen's colours, and the same with the menu items (the
# STATIC role, bytes 2 and 3) yellow on blue.
MONOCHROME_DEFAULTS = bytes([7, 0, 0, 7, 15, 7, 7, 0, 7, 0, 0, 7, 7, 7, 15, 7, 15, 7])
YELLOW_ITEMS = MONOCHROME_DEFAULTS[:2] + bytes([14, 1]) + MONOCHROME_DEFAULTS[4:]

# The SGR attributes that a terminal without colours shows, and what ends each.
SHOWN = {1: "bold", 4: "underline", 7: "reverse"}
ENDED = {22: "bold", 24: "underline", 27: "reverse"}


def attributes_at(line, column):
    """The set of SGR attributes in force at a column of a line of
    `capture-pane -e`."""
    state = set()
    shown = 0
    for token in re.findall(r"\x1b\[[0-9;]*m|\x1b[^\[]|.", line):
        if not token.startswith("\x1b"):
            if shown == column:
                return state
            shown += 1
            continue
        if not token.endswith("m"):
            continue
        for number in [int(n) if n else 0 for n in token[2:-1].split(";")]:
            if number == 0:
                state = set()
            elif number in SHOWN:
                state.add(SHOWN[number])
            elif number in ENDED:
                state.discard(ENDED[number])
    raise Failure(f"column {column} is beyond the line {line!r}")


def item_look(pane, coloured_pane, text):
    """The attributes of the first character of a menu item's text."""
    for plain, coloured in zip(pane.split("\n"), coloured_pane.split("\n")):
        column = plain.find(text)
        if column >= 0:
            return attributes_at(coloured, column)
    raise Failure(f"no item {text!r} on the screen:\n{pane}")


def bar_stands_out(tmux, session):
    """Whether the bar on item 1 looks other than item 2 by more than bold.
    The items' texts may show before the bar is drawn over item 1, so this
    is polled."""
    pane = tmux.capture(session)
    coloured = tmux.capture(session, colours=True)
    bar = item_look(pane, coloured, "Visitation Report")
    item = item_look(pane, coloured, "Data Analysis")
    return bar - {"bold"} != item - {"bold"}


def main():
    zarn_install, zarn, z, data = absolute_arguments(4, __doc__)

    def body(tmux):
        for name, colours in (("defaults", MONOCHROME_DEFAULTS), ("yellow", YELLOW_ITEMS)):
            with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as home:
                system_dir = install(zarn_install, home, data, [zarn, z])
                with open(os.path.join(system_dir, "Colors.cfg"), "wb") as f:
                    f.write(colours)
                start_z(tmux, name, system_dir, term="vt100")
                wait_for_menu(tmux, name, "Main Menu", "Visitation Report", "Data Analysis")
                tmux.wait_until(name, "bar that stands out", lambda: bar_stands_out(tmux, name))
                exit_z(tmux, name, name)
                tmux("kill-session", "-t", name)
        print("monochrome menus: ok")

    return run("mono", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
