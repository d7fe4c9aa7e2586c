#!/usr/bin/env python3
"""The terminal presenter in a real terminal: screen_demo runs in a detached
tmux session of its own server; the test reads the pane with capture-pane,
types with send-keys, and checks what the program draws, the key codes it
decodes, and the terminal it leaves behind.

Usage: test_terminal_presenter.py SCREEN_DEMO [TERM ...]
"""

import os
import re
import shlex
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import Failure, modes_file, reported_run, run  # noqa: E402

DEADLINE_S = 10.0
TERMINALS = ["xterm-256color", "screen"]


def sgr_state_at(line, column):
    """The colours in force at a column of a line of `capture-pane -e`:
    (foreground, background, bold), colours as terminal colour numbers."""
    foreground, background, bold = None, None, False
    shown = 0
    for token in re.findall(r"\x1b\[[0-9;]*m|\x1b[^\[]|.", line):
        if not token.startswith("\x1b"):
            if shown == column:
                return foreground, background, bold
            shown += 1
            continue
        if not token.endswith("m"):
            continue
        numbers = [int(n) if n else 0 for n in token[2:-1].split(";")]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n == 0:
                foreground, background, bold = None, None, False
            elif n == 1:
                bold = True
            elif n == 22:
                bold = False
            elif 30 <= n <= 37:
                foreground = n - 30
            elif 90 <= n <= 97:
                foreground = n - 90 + 8
            elif 40 <= n <= 47:
                background = n - 40
            elif 100 <= n <= 107:
                background = n - 100 + 8
            elif n in (38, 48) and i + 2 < len(numbers) and numbers[i + 1] == 5:
                if n == 38:
                    foreground = numbers[i + 2]
                else:
                    background = numbers[i + 2]
                i += 2
            elif n == 39:
                foreground = None
            elif n == 49:
                background = None
            i += 1
    raise Failure(f"column {column} is beyond the line {line!r}")


def box_fault(pane):
    """What is wrong with the demo's box in the pane; none when it is whole.
    The box spans columns 10 to 69 (from 0) of rows 2 to 8."""
    lines = pane.split("\n")
    expectations = [
        (2, "╔", "═", "╗"),
        (3, "║", " ", "║"),
        (8, "╚", "═", "╝"),
    ]
    for row, left, inside, right in expectations:
        line = lines[row] if row < len(lines) else ""
        if len(line) < 70 or line[10] != left or line[69] != right or line[11] != inside:
            return f"row {row} is not a side of the double box: {line!r}"
    if "Zarn screen demo" not in lines[2]:
        return f"no title in the box's top: {lines[2]!r}"
    return None


def wait_for_box(tmux, session):
    """Waits until the pane shows the whole box, and gives the pane."""
    return tmux.wait_for_screen(session, box_fault)


def check_colours(tmux, session, term):
    coloured = tmux.capture(session, colours=True).split("\n")
    foreground, background, bold = sgr_state_at(coloured[2], 10)
    # Bright yellow is colour 11 with 16 colours, or yellow (3) and bold with 8.
    yellow = foreground == 11 or (foreground == 3 and bold)
    if not yellow or background != 4:
        raise Failure(
            f"{term}: the box is not yellow on blue: foreground {foreground}, "
            f"background {background}, bold {bold}: {coloured[2]!r}"
        )


def check_keys(tmux, session):
    keys = [
        (["Up"], "key 200"),
        (["F10"], "key 196"),
        (["M-k"], "key 165"),
        (["Home"], "key 199"),
        (["Escape"], "key 27"),
        # An SGR report of a press of the first mouse button.
        (["-H", *[f"{ord(c):02x}" for c in "\x1b[<0;20;5M"]], "key 133"),
    ]
    for send, shown in keys:
        tmux.send_keys(session, *send)
        tmux.wait_for_text(session, shown)


def check_hand_over(tmux, session, term):
    """'c' lends the terminal to a shell; after it ends, the screen comes back."""
    tmux.send_keys(session, "c")
    pane = tmux.wait_for_text(session, "child runs")
    lent = {name: tmux.pane_flag(session, name) for name in ("alternate_on", "mouse_sgr_flag")}
    if lent != {"alternate_on": "0", "mouse_sgr_flag": "0"} or "╔" in pane:
        raise Failure(f"{term}: the terminal was not handed over: {lent}\n{pane}")
    tmux.send_keys(session, "Enter")
    wait_for_box(tmux, session)
    if tmux.pane_flag(session, "mouse_sgr_flag") != "1":
        raise Failure(f"{term}: mouse reporting is not on again")
    tmux.send_keys(session, "End")
    tmux.wait_for_text(session, "key 207")


def check_resize(tmux, session):
    tmux("resize-window", "-t", session, "-x", "60", "-y", "20")
    tmux.wait_for_text(session, "Zarn needs a terminal of at least 80 x 25 characters")
    tmux("resize-window", "-t", session, "-x", "80", "-y", "25")
    wait_for_box(tmux, session)


def check_terminal_left_clean(tmux, session, term, stty_file, exit_status):
    pane = tmux.wait_for_exit(session, exit_status, term, "screen_demo")
    if any(c in pane for c in "╔═║╝"):
        raise Failure(f"{term}: the program's screen stayed on the terminal:\n{pane}")
    flags = {
        name: tmux.pane_flag(session, name)
        for name in ("alternate_on", "cursor_flag", "mouse_any_flag", "mouse_sgr_flag")
    }
    if flags != {"alternate_on": "0", "cursor_flag": "1", "mouse_any_flag": "0",
                 "mouse_sgr_flag": "0"}:
        raise Failure(f"{term}: the terminal modes were not given back: {flags}")
    tmux.check_line_discipline(stty_file, term)


def youngest_descendant(pid):
    """The process at the end of the chain of children under pid (the pane's
    shell runs `timeout`, which runs the program)."""
    while True:
        try:
            with open(f"/proc/{pid}/task/{pid}/children", encoding="ascii") as f:
                children = f.read().split()
        except OSError:
            return pid
        if not children:
            return pid
        pid = int(children[0])


def start_demo(tmux, demo, term, work):
    session = "demo-" + re.sub(r"[^a-z0-9]", "-", term)
    stty_file = modes_file(os.path.join(work, session + ".stty"))
    # The program gets no locale, as under a service manager: it must still
    # draw the box characters.
    command = (
        f"env -u ZARN_SCREEN -u LANG -u LC_ALL -u LC_CTYPE TERM={shlex.quote(term)} "
        f"{reported_run(shlex.quote(demo), stty_file)}"
    )
    tmux.start(session, work, command)
    return session, stty_file


def run_with(tmux, demo, term, work):
    session, stty_file = start_demo(tmux, demo, term, work)
    try:
        tmux.wait_for_text(session, "Last keys:")
        wait_for_box(tmux, session)
        check_colours(tmux, session, term)
        if tmux.pane_flag(session, "cursor_flag") != "0":
            raise Failure(f"{term}: the cursor shows although the program hid it")
        if tmux.pane_flag(session, "mouse_sgr_flag") != "1":
            raise Failure(f"{term}: mouse reporting is not on")
        check_keys(tmux, session)
        check_hand_over(tmux, session, term)
        check_resize(tmux, session)
        tmux.send_keys(session, "q")
        check_terminal_left_clean(tmux, session, term, stty_file, 0)
    finally:
        tmux("kill-session", "-t", session, check=False)


def run_ended_by(tmux, demo, term, work, number):
    session, stty_file = start_demo(tmux, demo, term, work)
    try:
        tmux.wait_for_text(session, "Last keys:")
        program = youngest_descendant(int(tmux.pane_flag(session, "pane_pid")))
        with open(f"/proc/{program}/comm", encoding="utf-8") as f:
            name = f.read().strip()
        if name != os.path.basename(demo)[:15]:
            raise Failure(f"the pane runs {name!r}, not the program")
        os.kill(program, number)
        check_terminal_left_clean(tmux, session, f"{term} ({number.name})", stty_file, 128 + number)
    finally:
        tmux("kill-session", "-t", session, check=False)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    demo = os.path.abspath(sys.argv[1])
    terminals = sys.argv[2:] or TERMINALS

    def body(tmux):
        with tempfile.TemporaryDirectory(prefix="zarn-e2e-") as work:
            for term in terminals:
                run_with(tmux, demo, term, work)
                print(f"{term}: ok")
            for number in (signal.SIGTERM, signal.SIGHUP):
                run_ended_by(tmux, demo, terminals[0], work, number)
                print(f"{terminals[0]}, ended by {number.name}: ok")

    return run("presenter", DEADLINE_S, body)


if __name__ == "__main__":
    sys.exit(main())
