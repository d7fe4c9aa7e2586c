"""A tmux server of a test's own for the end-to-end scripts: sessions of 80 x
25 characters started detached, their panes read with capture-pane and
polled against a deadline, keys typed with send-keys, the pane's command
that reports how its program ended, and the server taken down however the
script ends."""

import os
import shlex
import signal
import subprocess
import sys
import time

POLL_S = 0.05

# The programs run as a user starts them: no headless screen, no fixed system
# directory, no key script or transcript from the test's own environment.
AS_USER = (
    "env -u ZARN_SCREEN -u ZARN_SYSTEM_DIR -u ZARN_KEYS -u ZARN_KEYS_FD -u ZARN_TRANSCRIPT"
)

# The line the pane's shell prints when the program has ended, before its
# exit status.
EXIT_MARKER = "zarn-exit="


class Failure(Exception):
    pass


def modes_file(path):
    """Makes the file empty and gives its path: the pane's shell of
    `reported_run` writes the terminal's modes into it once the program has
    ended, and check_line_discipline waits until it has."""
    open(path, "w").close()
    return path


def reported_run(program, stty_file=None):
    """A pane's command that runs the program (a shell command line), then
    reports its end and, given a file of `modes_file`, the terminal's modes,
    and stays a while so that the pane can be read; `timeout` bounds the run
    should the script be killed before it kills the server."""
    modes = f"stty -a > {shlex.quote(stty_file)}; " if stty_file else ""
    return f"timeout --foreground 60 {program}; echo {EXIT_MARKER}$?; {modes}sleep 60"


def absolute_arguments(count, usage):
    """The script's `count` arguments as absolute paths; ends the script with
    its usage when it was given another number."""
    if len(sys.argv) != count + 1:
        sys.exit(usage)
    return [os.path.abspath(argument) for argument in sys.argv[1:]]


def missing_texts(pane, texts):
    """What a pane lacks of the texts, as a problem for wait_for_screen, or
    None when it shows them all."""
    missing = [text for text in texts if text not in pane]
    return f"no {', '.join(map(repr, missing))}" if missing else None


class TmuxServer:
    def __init__(self, name, deadline_s):
        self.socket = f"zarn-e2e-{name}-{os.getpid()}"
        self.deadline_s = deadline_s
        # UTF-8 for the tmux client too, or capture-pane replaces the box characters.
        self.env = dict(os.environ, LANG="C.UTF-8")
        self.env.pop("TMUX", None)

    def __call__(self, *args, check=True):
        result = subprocess.run(
            ["tmux", "-u", "-L", self.socket, *args],
            env=self.env,
            capture_output=True,
            text=True,
            encoding="utf-8",
            errors="replace",
        )
        if check and result.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def start(self, session, work_dir, command):
        self("new-session", "-d", "-s", session, "-x", "80", "-y", "25", "-c", work_dir, command)

    def send_keys(self, session, *keys):
        self("send-keys", "-t", session, *keys)

    def capture(self, session, colours=False):
        return self("capture-pane", "-p", *(["-e"] if colours else []), "-t", session)

    def pane_flag(self, session, name):
        return self("display-message", "-p", "-t", session, "#{" + name + "}").strip()

    def wait_until(self, session, what, probe):
        """Polls until probe() gives a true value, or fails at the deadline."""
        return self._poll(session, lambda: f"no {what}", probe)

    def wait_for_screen(self, session, problem):
        """Polls the pane until problem(text) finds nothing amiss (gives None)
        and gives the text; at the deadline fails with the last problem found.
        A program draws a screen in several writes, so one capture may catch
        it half drawn: a check of what a screen shows waits for the screen
        rather than judging the first capture."""
        last = {}

        def probe():
            text = self.capture(session)
            last["problem"] = problem(text)
            return None if last["problem"] else text

        return self._poll(session, lambda: last["problem"], probe)

    def wait_for(self, session, what, predicate):
        """Polls the pane until predicate(text) holds; gives the text (a
        capture is never empty: it holds a line end for every row)."""
        return self.wait_for_screen(session, lambda text: None if predicate(text) else f"no {what}")

    def wait_for_text(self, session, text):
        return self.wait_for_texts(session, text)

    def wait_for_texts(self, session, *texts):
        """Polls the pane until it shows every one of the texts; gives it."""
        return self.wait_for_screen(session, lambda pane: missing_texts(pane, texts))

    def _poll(self, session, headline, probe):
        deadline = time.monotonic() + self.deadline_s
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure(
                    f"{headline()} within {self.deadline_s} s; the pane shows:\n"
                    f"{self.capture(session)}"
                )
            time.sleep(POLL_S)

    def wait_for_exit(self, session, code, who="", program="Z"):
        """Waits for the line `zarn-exit=N` that the pane's shell of
        `reported_run` prints when the program has ended, and fails unless N
        is `code`; gives the pane's text."""
        pane = self.wait_for_text(session, EXIT_MARKER)
        if f"{EXIT_MARKER}{code}" not in pane:
            prefix = f"{who}: " if who else ""
            raise Failure(f"{prefix}{program} did not end with {code}:\n{pane}")
        return pane

    def check_line_discipline(self, stty_file, who=""):
        """The modes `stty -a` wrote once the program ended must be a sane
        terminal's; the shell writes the file a moment after the pane shows
        the program's end."""
        deadline = time.monotonic() + self.deadline_s
        while not os.path.getsize(stty_file) and time.monotonic() < deadline:
            time.sleep(POLL_S)
        with open(stty_file, encoding="utf-8") as f:
            settings = f.read().split()
        prefix = f"{who}: " if who else ""
        for setting in ("icanon", "echo", "icrnl", "isig"):
            if setting not in settings:
                raise Failure(f"{prefix}the line discipline lacks {setting}: {' '.join(settings)}")


def run(name, deadline_s, body):
    """Runs body(server) against a server of its own and gives the script's
    exit status; a Failure is reported, and the server is taken down even when
    ctest or a user ends the script."""
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, lambda *_: sys.exit(1))
    server = TmuxServer(name, deadline_s)
    try:
        body(server)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        server("kill-server", check=False)
    return 0
